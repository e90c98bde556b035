// A stream node: one algorithm, and a cache for each of its outputs. It computes only when a reader
// asks, on that reader's thread.
#pragma once

#include "Toolpath/QZFlow/Algorithm.h"
#include "Toolpath/QZFlow/Source.h"
#include "Toolpath/QZFlow/StreamCache.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace QZFlow {

// How a node is started, whatever it computes.
class Node : public NodeBase {
public:
    void addUpdater(Action updater) { m_updaters.push_back(std::move(updater)); }

    void activate()
    {
        if (m_active)
            return;
        m_activators();
        m_active = true;
    }

    void prime()
    {
        if (m_primed)
            return;
        activate();
        m_primed = true;
        m_primers();
        produceFirstItems();
        m_updaters();
    }

protected:
    Node(ActionList primers, ActionList activators, bool& algorithmActive)
        : m_primers(std::move(primers)), m_activators(std::move(activators)),
          m_active(algorithmActive)
    {}
    ~Node() = default;

private:
    virtual void produceFirstItems() = 0;

    ActionList m_primers;
    ActionList m_activators;
    ActionList m_updaters;
    bool& m_active;
    bool m_primed = false;
};

template <class Algo, class = void>
constexpr bool kHasPrime = false;
template <class Algo>
constexpr bool kHasPrime<Algo, std::void_t<decltype(&Algo::prime)>> = true;

// Builds an algorithm that reads the sources, one for each of its inputs.
template <class Factory, class... Sources>
auto makeAlgoForNode(Factory factory, Sources&... sources)
{
    auto algorithm = std::move(factory).make();
    static_assert(sizeof...(Sources) == std::tuple_size_v<decltype(algorithm->begins)>);

    [[maybe_unused]] const AddStaticIterUpdater connect{&algorithm->active};
    std::apply(
        [&](auto&... begins) {
            std::apply([&](auto&... ends) { (connect(sources, begins, ends), ...); },
                       algorithm->ends);
        },
        algorithm->begins);
    return algorithm;
}

template <class Algo, class OutputTuple = typename Algo::Outputs>
class StreamNode;

// As a source, a node is its first output; a NodeProduct stands for any other.
template <class Algo, class... Out>
class StreamNode<Algo, std::tuple<Out...>> final : public Node {
public:
    // The observer is kept by reference and sees every item of every output.
    template <class Observer, class... Sources>
    StreamNode(std::unique_ptr<Algo> algorithm, Observer& observer, Sources&... sources)
        : Node(getUpstreamPrimers(sources...), getUpstreamActivators(sources...),
               algorithm->active),
          m_algorithm(std::move(algorithm)), m_ports(Wiring<Out>{*this, std::ref(observer)}...)
    {}

    template <std::size_t I>
    auto& cache()
    {
        return std::get<I>(m_ports).cache;
    }

    auto begin() { return cache<0>().begin(); }
    auto end() { return cache<0>().end(); }

private:
    template <class T>
    struct Wiring {
        StreamNode& node;
        typename Output<T>::Observer observer;
    };

    template <class T>
    struct Port {
        explicit Port(const Wiring<T>& wiring)
            : cache([&node = wiring.node] { node.iterate(); }), observer(wiring.observer)
        {}

        Output<T> output() { return {cache, observer}; }

        StreamCache<T> cache;
        typename Output<T>::Observer observer;
    };

    void iterate()
    {
        std::apply([this](auto&... ports) { m_algorithm->iterate(ports.output()...); }, m_ports);
    }

    void produceFirstItems() override
    {
        if constexpr (kHasPrime<Algo>)
            std::apply([this](auto&... ports) { m_algorithm->prime(ports.output()...); }, m_ports);
        if (std::apply([](auto&... ports) { return (ports.cache.empty() || ...); }, m_ports))
            iterate();
    }

    std::unique_ptr<Algo> m_algorithm;
    std::tuple<Port<Out>...> m_ports;
};

// Output I of a node, as a source.
template <class NodeType, std::size_t I>
class NodeProduct : public NodeBase {
public:
    explicit NodeProduct(NodeType& node) : m_node(node) {}

    auto begin() { return m_node.template cache<I>().begin(); }
    auto end() { return m_node.template cache<I>().end(); }
    void activate() { m_node.activate(); }
    void prime() { m_node.prime(); }
    void addUpdater(Action updater) { m_node.addUpdater(std::move(updater)); }

private:
    NodeType& m_node;
};

} // namespace QZFlow
