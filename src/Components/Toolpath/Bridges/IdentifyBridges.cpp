/*
 * Turns the unsupported areas of a layer into bridges in two stages. detectBridges finds the
 * areas, picks an angle for each and fills it with lines, leaving out those without a usable
 * angle; numberBridges then gives the results their ids and hands them out. Ids are drawn here
 * only in the second stage, so they follow the order of those calls and not that of detection.
 */
#include "Toolpath/Bridges/IdentifyBridges.h"

#include "Keel/Linear/Scalar.h"
#include "Keel/String.h"
#include "Toolpath/Bridges/BridgeAreas.h"
#include "Toolpath/Bridges/BridgingAngle.h"
#include "Toolpath/Debug/DebugPath.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Fill/CreateFill.h"
#include "Toolpath/Geometry/Extent.h"

namespace zoTLP {
namespace {

using Bridge = DetectedBridges::Bridge;

void markAsBridgingLines(ToolpathGroup& lines, const ToolpathGroup& source)
{
    // Inherited first, so that the fill and line types set below stand whatever `source` carries.
    inheritMetadata(lines, source);
    for (Toolpath& line : lines) {
        markAsFill(line, FillType::Solid);
        line.metadata.linetype = ToolpathLinetype::Bridge;
    }
}

void drawBridge(const Bridge& bridge, const ToolpathGroup& fillArea, const ToolpathGroup& anchor,
                int layer, size_t index, double angle)
{
    beginLogLine("BRIDGING");
    const std::string path =
        hyString::format("%s/bridgingangle-layer%d-region%zu-angle%g.dxf", getDebugPath().c_str(),
                         layer, index, hyLinear::toDegrees(angle));
    (void)ToolpathGroup::writeDXF(path, {fillArea, anchor, bridge.outlines, bridge.lines},
                                  {"Fill", "Anchor", "BridgeRegions", "BridgeTps"});
}

void assignIds(ToolpathGroup& group, int polygonId, int regionId)
{
    for (Toolpath& toolpath : group) {
        toolpath.metadata.polygonId = polygonId;
        toolpath.metadata.regionId = regionId;
    }
}

} // namespace

void identifyBridges(std::vector<ToolpathGroup>& bridgeToolpaths,
                     std::vector<ToolpathGroup>& bridgeRegions, const BridgeSettings& settings,
                     const ToolpathGroup& current, const ToolpathGroup& below)
{
    numberBridges(bridgeToolpaths, bridgeRegions, detectBridges(settings, current, below));
}

DetectedBridges detectBridges(const BridgeSettings& settings, const ToolpathGroup& current,
                              const ToolpathGroup& below)
{
    if (current.empty())
        return {};
    std::vector<ToolpathGroup> fillAreas;
    std::vector<ToolpathGroup> anchors;
    findFillAreaAndAnchors(fillAreas, anchors, settings, current, below);

    DetectedBridges detected;
    // Set even if no area gets an angle below; numberBridges goes by this flag and not by the
    // number of bridges.
    detected.hasAnchoredArea = !fillAreas.empty();
    for (size_t index = 0; index < fillAreas.size(); ++index) {
        const double angle = calcBridgingAngle(settings, fillAreas[index], anchors[index]);
        if (angle == kNoBridgingAngle)
            continue;

        Bridge& bridge = detected.bridges.emplace_back();
        createBridgingToolpaths(bridge.lines, bridge.outlines, settings, fillAreas[index], angle);
        if (isLogOn("BRIDGING", 1))
            drawBridge(bridge, fillAreas[index], anchors[index], current.layer, index, angle);

        markAsBridgingLines(bridge.lines, current);
        inheritMetadata(bridge.outlines, current);
        for (Toolpath& outline : bridge.outlines)
            outline.metadata.regionType = RegionType::Bridge;
    }
    return detected;
}

void numberBridges(std::vector<ToolpathGroup>& bridgeToolpaths,
                   std::vector<ToolpathGroup>& bridgeRegions, DetectedBridges detected)
{
    if (!detected.hasAnchoredArea)
        return;
    // Drawn once per call, even when no bridge follows: three bridges share one polygon id and use
    // three region ids, while anchored areas without an angle use up the polygon id alone.
    const int polygonId = getNextPolygonId();
    for (Bridge& bridge : detected.bridges) {
        const int regionId = getNextRegionId();
        assignIds(bridge.lines, polygonId, regionId);
        assignIds(bridge.outlines, polygonId, regionId);
        // Pushed in pairs, so that lists of equal length stay matched by index.
        bridgeToolpaths.push_back(std::move(bridge.lines));
        bridgeRegions.push_back(std::move(bridge.outlines));
    }
}

void createBridgingToolpaths(ToolpathGroup& lines, ToolpathGroup& outlines,
                             const BridgeSettings& settings, const ToolpathGroup& fillArea,
                             double angle)
{
    const double width = settings.extrusion_width;
    // Marked in a group of their own, so that toolpaths already in `lines` keep their metadata.
    ToolpathGroup spanning;
    // The area to fill is drawn in by half a bead, 0.2 for a width of 0.4, while the extent is
    // that of the whole area. The multiplier changes the spacing of the lines but not this inset.
    bridgingFill(width * settings.bridge_extrusion_width_multiplier, angle)
        .generate(spanning, offsetBridgeArea(fillArea, -0.5 * width), extentOf(fillArea));
    markAsBridgingLines(spanning, fillArea);
    lines.addToolpaths(std::move(spanning));

    outlines.addToolpaths(fillArea);
    // Goes over the whole of `outlines`, including entries from before the call.
    for (Toolpath& outline : outlines)
        outline.metadata.linetype = ToolpathLinetype::Bridge;
}

} // namespace zoTLP
