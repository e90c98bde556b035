// The nodes that gather and interleave streams layer by layer. Each counts layers from 0 and
// handles one number in a call; an item that comes late joins the layer being built.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/QZFlow/Algorithm.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zoTLP {

// An algorithm with one input and one output.
template <class In, class Out>
using Stage = QZFlow::Algorithm<std::tuple<const In>, std::tuple<Out>>;

using RegionReader = QZFlow::Util::IteratorProxy<const Region>;

// Both emit one group for every layer number, also where nothing comes in, except for a last layer
// without toolpaths.
class MergeRegionsIntoLayer : public Stage<Region, ToolpathGroup> {
public:
    void iterate(QZFlow::Output<ToolpathGroup> out);

private:
    std::int32_t m_layerCounter = 0;
};

class MergeToolpathGroupsIntoLayer : public Stage<ToolpathGroup, ToolpathGroup> {
public:
    void iterate(QZFlow::Output<ToolpathGroup> out);

private:
    std::int32_t m_nextLayer = 0;
};

// Passes on the groups of a layer from the first input, then those from the second, and so on, or
// from the inputs in the order that `order` lists. The inputs are primed in their own order, so
// the input that starts the work that most waits on can come first. The stream ends at the first
// layer for which no input has a group.
template <class... Group>
class MergeToolpathGroups
    : public QZFlow::Algorithm<std::tuple<const Group...>, std::tuple<ToolpathGroup>> {
public:
    using Order = std::array<std::size_t, sizeof...(Group)>;

    MergeToolpathGroups() : MergeToolpathGroups(inputOrder(std::index_sequence_for<Group...>())) {}
    explicit MergeToolpathGroups(Order order) : m_order(order) {}

    void iterate(QZFlow::Output<ToolpathGroup> out)
    {
        for (const std::size_t input : m_order)
            passLayerOn(input, out, std::index_sequence_for<Group...>());
        ++m_layerCounter;
    }

private:
    template <std::size_t... I>
    static Order inputOrder(std::index_sequence<I...>)
    {
        return {I...};
    }

    template <std::size_t... I>
    void passLayerOn(std::size_t from, QZFlow::Output<ToolpathGroup>& out,
                     std::index_sequence<I...>)
    {
        const auto passOn = [&](auto& input, const auto& end) {
            for (; input != end && input->layer <= m_layerCounter; ++input)
                *out++ = input.take();
        };
        ((I == from ? passOn(std::get<I>(this->begins), std::get<I>(this->ends)) : void()), ...);
    }

    Order m_order;
    std::int32_t m_layerCounter = 0;
};

using MergeToolpathGroups2 = MergeToolpathGroups<ToolpathGroup, ToolpathGroup>;
using MergeToolpathGroups3 = MergeToolpathGroups<ToolpathGroup, ToolpathGroup, ToolpathGroup>;

// Turns each region into a group of its own.
class RegionToGroup : public QZFlow::FunctionAlgorithm<Region, ToolpathGroup> {
public:
    RegionToGroup()
        : FunctionAlgorithm([](Region region) { return ToolpathGroup(std::move(region)); })
    {}
};

// The regions of one layer. Those of lower layers are dropped, and `begin` is left on the first of
// a higher one.
std::vector<Region> accumulateRegionsForLayer(RegionReader& begin, const RegionReader& end,
                                              std::int32_t layer);

} // namespace zoTLP
