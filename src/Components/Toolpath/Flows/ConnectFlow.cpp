#include "Toolpath/Flows/ConnectFlow.h"

#include "Toolpath/Flows/Connect.h"
#include "Toolpath/Flows/WriteLayerDebug.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <stdexcept>

namespace zoTLP {
namespace {

ConnectToolpaths startOfBatch(const ProjectSettings& settings, float firstLayerHeight)
{
    const ConnectSettings connectSettings = constructConnectSettings(settings);
    const std::vector<std::uint32_t> extruderIds = constructExtruderIds(settings);
    if (extruderIds.empty())
        throw std::out_of_range("The printer has no extruder");
    return {{0, 0, firstLayerHeight}, extruderIds, extruderIds.front(), connectSettings};
}

} // namespace

void ConnectFlow::setup()
{
    using QZFlow::AlgoFactory;
    using MapGroups = QZFlow::FunctionAlgorithm<ToolpathGroup, ToolpathGroup>;

    const float firstLayerHeight = m_settings.getFloat("profile.layer_height_first");
    const auto numRaftLayers = std::int32_t(constructRaftSettings(m_settings).numRaftLayers);
    const auto shiftByRaftLayers = [numRaftLayers](ToolpathGroup group) {
        group.layer += numRaftLayers;
        return group;
    };

    auto& onBed = makeNode(AlgoFactory<MergeToolpathGroups3>(), input<Prime>(), input<Raft>(),
                           input<SkirtBrim>());
    // The fills are primed first, so that the covers that they wait on, the longest work of a
    // layer, start before anything waits for the thin walls of the first perimeters. A layer still
    // passes on its perimeters first.
    auto& model = makeNode(AlgoFactory<MergeToolpathGroups3>(MergeToolpathGroups3::Order{1, 0, 2}),
                           input<Fills>(), input<Perimeters>(), input<Bridges>());
    auto& walled = makeNode(AlgoFactory<MergeToolpathGroups2>(), model, input<OozeWall>());
    auto& raised = makeNode(AlgoFactory<MapGroups>(shiftByRaftLayers), walled);
    auto& all = makeNode(AlgoFactory<MergeToolpathGroups2>(), onBed, raised);
    auto& layers = makeNodeObserved(AlgoFactory<MergeToolpathGroupsIntoLayer>(),
                                    make<WriteLayerDebug>("/toolpath"), all);
    auto& batches =
        makeNode(AlgoFactory<Connect>(startOfBatch(m_settings, firstLayerHeight), numRaftLayers),
                 layers, input<Regions>());
    output().consume(makeNode(AlgoFactory<TakeConnected>(), batches));
}

} // namespace zoTLP
