// The type-erased end of a stream: a flow's inputs and outputs, and the way to pull a whole graph.
//
//     DynamicConsumer<Item> items;
//     items.consume(flow);
//     items.prime();
//     for (Item& item : items) ...
#pragma once

#include "Toolpath/QZFlow/IteratorProxy.h"
#include "Toolpath/QZFlow/Source.h"

#include <functional>
#include <utility>

namespace QZFlow {

// One that was never connected is an empty stream. It holds no reader of its own.
template <class T, class Ref = T&>
class DynamicConsumer : public NodeBase {
public:
    using Iterator = Util::IteratorProxy<T, Ref>;

    std::function<Iterator()> beginFunc = [] { return Iterator(); };
    std::function<Iterator()> endFunc = [] { return Iterator(); };
    Action activator = [] {};
    Action primer = [] {};

    virtual ~DynamicConsumer() = default;

    // Connect a consumer once, before it is primed.
    template <class Source>
    void consume(Source& source)
    {
        beginFunc = [&source] { return Iterator(source.begin()); };
        endFunc = [&source] { return Iterator(source.end()); };
        activator = getActivator(source);
        primer = getUpstreamPrimer(source);
        if constexpr (kIsNode<Source>)
            addUpdaterToReal(source);
    }

    template <class Source>
    void addUpdaterToReal(Source& source)
    {
        source.addUpdater([this] { update(); });
    }

    Iterator begin() const { return beginFunc(); }
    Iterator end() const { return endFunc(); }
    void addUpdater(Action updater) { m_updaters.push_back(std::move(updater)); }
    virtual void activate() { activator(); }

    // Everything is activated before anything produces, so that no reader misses the first items.
    void prime()
    {
        activate();
        primer();
        update();
    }

private:
    void update()
    {
        if (m_primed)
            return;
        m_updaters();
        m_primed = true;
    }

    ActionList m_updaters;
    bool m_primed = false;
};

} // namespace QZFlow
