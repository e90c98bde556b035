// The height of each layer and the width of each bead. Layers count from the bed, raft included.
#pragma once

#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/Settings/ProjectSettings.h"

namespace zoTLP {

double calcLayerHeight(const ProjectSettings& settings, int layer);

// A toolpath of no known kind is reported on standard output and gets the plain width. A bead that
// was laid as wide as the wall it fills keeps that width, which the flow multipliers scale.
float calcBeadWidth(const ProjectSettings& settings, const Toolpath& toolpath, int layer);

// Gives every toolpath of a layer its bead width and height.
void assignBeadSizes(ToolpathGroup& group, const ProjectSettings& settings, int layer);

// The last stage. It counts the incoming groups as layers, lifts each to the top of its layer,
// sizes the beads, marks the layer that lies on the raft, and clamps every point into the build
// volume.
class AssignBeadWidthsAndHeights : public Stage<ToolpathGroup, ToolpathGroup> {
public:
    explicit AssignBeadWidthsAndHeights(const ProjectSettings& settings) : m_settings(settings) {}

    void iterate(QZFlow::Output<ToolpathGroup> out);

private:
    ProjectSettings m_settings;
    std::int32_t m_layer = 0;
    float m_z = 0; // cm
};

} // namespace zoTLP
