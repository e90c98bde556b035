// The loops of a layer with their extents. A loop that lies away from a place makes no difference
// to a clip there, and leaving it out keeps a layer of many islands or holes from costing their
// square.
#pragma once

#include "Toolpath/Geometry/Extent.h"

#include <vector>

namespace zoTLP {

// Covers the rounding of coordinates on their way into the clipping library.
constexpr double kExtentSlack = 1e-4; // cm

class LayerLoops {
public:
    explicit LayerLoops(ToolpathGroup loops = {}) : m_loops(std::move(loops))
    {
        m_extents.reserve(m_loops.size());
        for (const Toolpath& loop : m_loops)
            m_extents.push_back(extentOf(loop));
    }

    const ToolpathGroup& all() const { return m_loops; }

    // The loops whose extent meets that of the place, in order.
    ToolpathGroup near(ToolpathSpan place) const
    {
        const hyLinear::Range2d extent = extentOf(place);
        ToolpathGroup found;
        found.layer = m_loops.layer;
        for (std::size_t i = 0; i < m_loops.size(); ++i) {
            if (m_extents[i].intersects(extent, kExtentSlack))
                found.push_back(m_loops[i]);
        }
        return found;
    }

private:
    ToolpathGroup m_loops;
    std::vector<hyLinear::Range2d> m_extents;
};

} // namespace zoTLP
