/*
 * Wires the stages of the job into one stream graph; apart from the prime lines, setup computes no
 * toolpaths itself. Perimeters come first, because their inner regions feed both the bridge search
 * and the marking that the fills are made from. All kinds of toolpath then meet in the connection,
 * and sizing comes after it.
 */
#include "Toolpath/Generation/ToolpathGenFlow.h"

#include "Toolpath/Flows/ConnectFlow.h"
#include "Toolpath/Flows/CreateRaftFlow.h"
#include "Toolpath/Flows/CreateSkirtBrimFlow.h"
#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/Flows/MakeFillFlow.h"
#include "Toolpath/Flows/MakePerimFlow.h"
#include "Toolpath/Flows/MarkRegionsFlow.h"
#include "Toolpath/Flows/WriteLayerDebug.h"
#include "Toolpath/Generation/BeadSizes.h"
#include "Toolpath/Generation/BridgeStage.h"
#include "Toolpath/Generation/OozeWall.h"
#include "Toolpath/Generation/Prime.h"

namespace zoTLP {
namespace {

// Hands each item on unchanged. It gives a stream a node of its own, to which an observer can be
// attached.
template <class Item>
auto passThrough()
{
    return QZFlow::AlgoFactory<QZFlow::FunctionAlgorithm<Item, Item>>(
        [](Item item) { return item; });
}

} // namespace

void ToolpathGenFlow::setup()
{
    using QZFlow::AlgoFactory;

    // The caller's stream is read once, into a cache that serves five readers.
    auto& regions =
        makeNodeObserved(passThrough<Region>(), make<WriteLayerDebug>("/origRegion"), input());
    auto& layers = makeNode(AlgoFactory<MergeRegionsIntoLayer>(), regions);

    auto& perimeters = makeFlow<MakePerimFlow>(m_settings);
    perimeters.input().consume(layers);
    auto& innerRegions = perimeters.output<1>();

    auto& bridges = makeNode(AlgoFactory<IdentifyBridges>(constructBridgeSettings(m_settings)),
                             layers, innerRegions);
    // The two products part here: the bridge lines go straight to the connection, while the
    // outlines go to the marking of the inner regions.
    auto& bridgeToolpaths = makeProduct<0>(bridges);
    auto& bridgeRegions = makeProduct<1>(bridges);

    auto& marked = makeFlow<MarkRegionsFlow>(m_settings);
    marked.input<0>().consume(innerRegions);
    marked.input<1>().consume(bridgeRegions);

    auto& fills = makeFlow<MakeFillFlow>(m_settings);
    fills.input().consume(marked);

    auto& raft = makeFlow<CreateRaftFlow>(m_settings);
    raft.input().consume(regions);
    auto& skirtBrim = makeFlow<CreateSkirtBrimFlow>(m_settings);
    skirtBrim.input().consume(regions);
    // A list of one group, filled during setup, so the prime lines draw their polygon ids here and
    // not when layers are asked for.
    auto& primeList =
        make<std::vector<ToolpathGroup>>(1u, createPrime(constructPrimeSettings(m_settings)));
    auto& oozeWall =
        makeNode(AlgoFactory<CreateOozeWall>(constructOozeWallSettings(m_settings)), regions);

    auto& connected = makeFlow<ConnectFlow>(m_settings);
    connected.input<ConnectFlow::Prime>().consume(primeList);
    connected.input<ConnectFlow::Raft>().consume(raft);
    connected.input<ConnectFlow::SkirtBrim>().consume(skirtBrim);
    connected.input<ConnectFlow::Perimeters>().consume(perimeters.output<0>());
    connected.input<ConnectFlow::Fills>().consume(fills);
    connected.input<ConnectFlow::Bridges>().consume(bridgeToolpaths);
    connected.input<ConnectFlow::OozeWall>().consume(oozeWall);
    connected.input<ConnectFlow::Regions>().consume(regions);

    // Sizing counts groups to know its layer, so the connection has to deliver one group for each
    // print layer, raft included. It also has to come after the connection, so that travels get
    // their sizes too.
    auto& sized = makeNodeObserved(AlgoFactory<AssignBeadWidthsAndHeights>(m_settings),
                                   make<WriteLayerDebug>("/connected"), connected);
    // The callback observes the sized stream, so it sees final z values and widths.
    output().consume(makeNodeObserved(passThrough<ToolpathGroup>(), m_callback, sized));
}

} // namespace zoTLP
