// The footprint of a job's first layers, from which the raft, the skirt and the brim grow.
#pragma once

#include "Toolpath/Flows/LayerNodes.h"

#include <vector>

namespace zoTLP {

// Unites the regions below layer `numLayers` and emits the pieces once, on layer 0 and with default
// metadata. Reading its stream to the end reads the whole input.
class Outline : public Stage<Region, Region> {
public:
    Outline(std::int32_t numLayers, bool keepHoles) : m_numLayers(numLayers), m_keepHoles(keepHoles)
    {}

    void iterate(QZFlow::Output<Region> out);

private:
    std::int32_t m_numLayers;
    bool m_keepHoles;
};

// The base of the nodes that print around a grown outline. Priming reads all of it, unites the
// pieces that overlap and gives each of the rest a polygon id.
class OutlineStage : public Stage<Region, ToolpathGroup> {
public:
    void prime(QZFlow::Output<ToolpathGroup> out);

protected:
    const ToolpathGroup& outline() const { return m_outline; }

private:
    ToolpathGroup m_outline;
};

} // namespace zoTLP
