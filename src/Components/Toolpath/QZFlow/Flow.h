// A flow: a piece of stream graph with typed inputs and outputs, which owns its nodes and child
// flows. The derived class's `setup()` builds them when an output is first activated or primed.
//
//     struct Doubler : QZFlow::Flow<Doubler, std::tuple<const int>, std::tuple<int>> {
//         void setup() { output().consume(makeNode(QZFlow::AlgoFactory<Twice>(), input())); }
//     };
#pragma once

#include "Toolpath/QZFlow/DynamicConsumer.h"
#include "Toolpath/QZFlow/StreamNode.h"

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace QZFlow {

namespace Util {
using UntypedUniquePtr = std::unique_ptr<void, void (*)(void*)>;
}

template <class Derived, class InputTuple, class OutputTuple>
class Flow;

template <class Derived, class... In, class... Out>
class Flow<Derived, std::tuple<In...>, std::tuple<Out...>> : public NodeBase {
public:
    template <class T>
    class FlowProducer : public DynamicConsumer<T> {
    public:
        explicit FlowProducer(Flow& owner) : m_owner(owner) {}

        void activate() override
        {
            m_owner.ensureSetUp();
            DynamicConsumer<T>::activate();
        }

    private:
        Flow& m_owner;
    };

    template <std::size_t I = 0>
    auto& input()
    {
        return std::get<I>(m_inputs);
    }

    template <std::size_t I = 0>
    auto& output()
    {
        return std::get<I>(m_outputs);
    }

    // As a source, a flow reads as its first output but starts all of them.
    auto begin() { return output().begin(); }
    auto end() { return output().end(); }
    void addUpdater(Action updater) { output().addUpdater(std::move(updater)); }

    void activate()
    {
        std::apply([](auto&... outputs) { (outputs.activate(), ...); }, m_outputs);
    }

    void prime()
    {
        activate();
        std::apply([](auto&... outputs) { (outputs.prime(), ...); }, m_outputs);
    }

    // Builds an object that lives as long as the flow.
    template <class T, class... Args>
    T& make(Args&&... args)
    {
        Util::UntypedUniquePtr object(new T(std::forward<Args>(args)...),
                                      [](void* owned) { delete static_cast<T*>(owned); });
        return *static_cast<T*>(m_owned.emplace_back(std::move(object)).get());
    }

    template <class T>
    T& add(T object)
    {
        return make<T>(std::move(object));
    }

    template <class Child, class... Args>
    Child& makeFlow(Args&&... args)
    {
        return make<Child>(std::forward<Args>(args)...);
    }

    template <class Algo, class Arguments, class Observer, class... Sources>
    StreamNode<Algo>& makeNodeObserved(AlgorithmFactoryImpl<Algo, Arguments> factory,
                                       Observer& observer, Sources&... sources)
    {
        return make<StreamNode<Algo>>(makeAlgoForNode(std::move(factory), sources...), observer,
                                      sources...);
    }

    template <class Factory, class... Sources>
    auto& makeNode(Factory factory, Sources&... sources)
    {
        static constexpr DefaultObserver kNobody;
        return makeNodeObserved(std::move(factory), kNobody, sources...);
    }

    template <std::size_t I, class NodeType>
    NodeProduct<NodeType, I>& makeProduct(NodeType& node)
    {
        return make<NodeProduct<NodeType, I>>(node);
    }

protected:
    Flow() : m_outputs(ownerOf<Out>()...) {}

    // Last made, first destroyed: readers go before the caches that they stand in.
    ~Flow()
    {
        while (!m_owned.empty())
            m_owned.pop_back();
    }

private:
    template <class>
    Flow& ownerOf()
    {
        return *this;
    }

    void ensureSetUp()
    {
        if (!std::exchange(m_setupDone, true))
            static_cast<Derived&>(*this).setup();
    }

    std::tuple<DynamicConsumer<In>...> m_inputs;
    std::tuple<FlowProducer<Out>...> m_outputs;
    std::vector<Util::UntypedUniquePtr> m_owned;
    bool m_setupDone = false;
};

} // namespace QZFlow
