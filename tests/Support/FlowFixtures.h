// Runs a stream node or a flow over lists and collects what comes out.
#pragma once

#include "Support/ToolpathFixtures.h"
#include "Toolpath/Geometry/BoundingBox.h"
#include "Toolpath/QZFlow/Flow.h"

#include <vector>

namespace fixtures {

// Owns the nodes of a graph that a test builds by hand.
struct Graph : QZFlow::Flow<Graph, std::tuple<>, std::tuple<int>> {
    void setup() {}
};

template <class Source>
auto readAll(Source& source)
{
    using Item = std::decay_t<decltype(*source.begin())>;
    QZFlow::DynamicConsumer<const Item> consumer;
    consumer.consume(source);
    consumer.prime();
    std::vector<Item> items;
    for (const Item& item : consumer)
        items.push_back(item);
    return items;
}

template <class Factory, class... Inputs>
auto runNode(Factory factory, const Inputs&... inputs)
{
    Graph graph;
    return readAll(graph.makeNode(std::move(factory), inputs...));
}

// Output I of a flow whose first input is the list.
template <class Flow, std::size_t I = 0, class Item>
auto runFlow(const zoTLP::ProjectSettings& settings, const std::vector<Item>& input)
{
    Flow flow(settings);
    flow.input().consume(input);
    return readAll(flow.template output<I>());
}

template <class Item>
std::vector<int> layersOf(const std::vector<Item>& items)
{
    std::vector<int> layers;
    for (const Item& item : items)
        layers.push_back(item.layer);
    return layers;
}

inline zoTLP::BoundingBox boxOf(zoTLP::ToolpathSpan toolpaths)
{
    zoTLP::BoundingBox box;
    for (const zoTLP::Toolpath& toolpath : toolpaths)
        box.extend(zoTLP::BoundingBox::around(toolpath.points));
    return box;
}

// The printed toolpaths, travels left out, that pass the test.
template <class Test>
zoTLP::ToolpathGroup beads(const zoTLP::ToolpathGroup& group, Test test)
{
    zoTLP::ToolpathGroup found;
    for (const zoTLP::Toolpath& toolpath : group) {
        if (!toolpath.isRapid() && std::invoke(test, toolpath))
            found.push_back(toolpath);
    }
    return found;
}

template <class Field>
zoTLP::Region with(zoTLP::Region region, Field zoTLP::ToolpathMetadata::*field, Field value)
{
    for (zoTLP::Toolpath& loop : region.toolpaths)
        loop.metadata.*field = value;
    return region;
}

} // namespace fixtures
