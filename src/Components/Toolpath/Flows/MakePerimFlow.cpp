/*
 * Builds the graph that turns outlines into perimeters. An offset node feeds a ring node, whose
 * regions are merged by layer into output 0. The offset node's second product bypasses the rings
 * and goes to output 1.
 */
#include "Toolpath/Flows/MakePerimFlow.h"

#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/Flows/OffsetRegions.h"
#include "Toolpath/Flows/WriteLayerDebug.h"
#include "Toolpath/Settings/SettingRecords.h"

namespace zoTLP {
namespace {

// The outer perimeter runs half a bead inside the outline, and the others overlap their neighbours.
std::vector<double> perimOffsets(const PerimSettings& settings)
{
    // Steps are negative to go inwards: with a bead of 0.4, an overlap of 0.25 and three
    // perimeters they are -0.2, -0.3, -0.3, so the centre lines lie 0.2, 0.5 and 0.8 inside.
    return ringOffsets(settings.num_perimeters, -0.5 * settings.beadWidth,
                       -(1 - settings.perimeter_overlap_ratio) * settings.beadWidth);
}

} // namespace

void MakePerimFlow::setup()
{
    const double downsampleLength = m_settings.getFloat("profile.downsample_min_length");
    const auto modelOffsets = perimOffsets(constructPerimSettings(m_settings, false));
    const auto supportOffsets = perimOffsets(constructPerimSettings(m_settings, true));
    const auto selectPerimOffsets = [=](const ToolpathGroup& part) -> std::vector<double> {
        if (part.empty())
            return {};
        // The first toolpath decides for the whole part, so a part must not mix support with
        // model.
        return part[0].isSupport() ? supportOffsets : modelOffsets;
    };

    auto& offset =
        makeNode(QZFlow::AlgoFactory<OffsetRegions>(selectPerimOffsets, downsampleLength), input());
    auto& rings =
        makeNodeObserved(QZFlow::AlgoFactory<LayRings>(), make<WriteLayerDebug>("/perim"), offset);
    output<0>().consume(makeNode(QZFlow::AlgoFactory<MergeRegionsIntoLayer>(), rings));
    output<1>().consume(makeProduct<1>(offset));
}

} // namespace zoTLP
