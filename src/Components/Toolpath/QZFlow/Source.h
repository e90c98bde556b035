// Sources: whatever a node or a consumer can read. A source is either a std::vector or a NodeBase
// (a node, one output of a node, a consumer, a flow or one of its outputs) with these members:
//
//     begin(), end()      fresh readers
//     activate()          marks everything upstream as taking part, setting flows up on the way
//     prime()             makes everything upstream produce its first items
//     addUpdater(action)  an action to run once the first items exist, before any is released
//
// Sources are kept by reference and must outlive their readers.
#pragma once

#include <functional>
#include <list>
#include <type_traits>
#include <utility>

namespace QZFlow {

using Action = std::function<void()>;

class ActionList {
public:
    void push_back(Action action) { m_actions.push_back(std::move(action)); }

    void operator()() const
    {
        for (const Action& action : m_actions)
            action();
    }

private:
    std::list<Action> m_actions; // an action may set a flow up, which appends more
};

// Others point at a NodeBase, so it stays where it was built.
class NodeBase {
public:
    NodeBase(const NodeBase&) = delete;
    NodeBase& operator=(const NodeBase&) = delete;

protected:
    NodeBase() = default;
    ~NodeBase() = default;
};

template <class Source>
constexpr bool kIsNode = std::is_base_of_v<NodeBase, Source>;

template <class Source>
Action getUpstreamPrimer([[maybe_unused]] Source& source)
{
    if constexpr (kIsNode<Source>)
        return [&source] { source.prime(); };
    else
        return [] {};
}

template <class Source>
Action getActivator([[maybe_unused]] Source& source)
{
    if constexpr (kIsNode<Source>)
        return [&source] { source.activate(); };
    else
        return [] {};
}

template <class... Sources>
ActionList getUpstreamPrimers(Sources&... sources)
{
    ActionList primers;
    (primers.push_back(getUpstreamPrimer(sources)), ...);
    return primers;
}

template <class... Sources>
ActionList getUpstreamActivators(Sources&... sources)
{
    ActionList activators;
    (activators.push_back(getActivator(sources)), ...);
    return activators;
}

// Positions an algorithm's readers on a source. Before the source is primed they can only be its
// end, so they are taken again then, provided that the algorithm has become active.
struct AddStaticIterUpdater {
    const bool* active;

    template <class Source, class Reader>
    void operator()(Source& source, Reader& begin, Reader& end) const
    {
        const auto position = [&source, &begin, &end] {
            begin = Reader(source.begin());
            end = Reader(source.end());
        };
        position();
        if constexpr (kIsNode<Source>) {
            source.addUpdater([active = active, position] {
                if (*active)
                    position();
            });
        }
    }
};

} // namespace QZFlow
