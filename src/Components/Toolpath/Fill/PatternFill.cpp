/*
 * Picks the Fill subclass for a pattern type and runs it on a grid range that holds the boundary.
 * A new Fill is made for each call, so nothing carries over between layers.
 */
#include "Toolpath/Fill/PatternFill.h"

#include "Keel/Linear/Scalar.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Fill/ConcentricFill.h"
#include "Toolpath/Fill/HoneycombFill.h"
#include "Toolpath/Fill/RectilinearFill.h"
#include "Toolpath/Geometry/Extent.h"

namespace zoTLP {

std::unique_ptr<Fill> PatternFill::makeFill(int layer) const
{
    // Only the honeycomb depends on the layer, and Concentric drops the angle too.
    switch (m_pattern) {
    case PatternFillType::Concentric:
        return std::make_unique<ConcentricFill>(m_spacing);
    case PatternFillType::Honeycomb:
        return std::make_unique<HoneycombFill>(m_spacing, m_angle, layer);
    default:
        return std::make_unique<RectilinearFill>(m_spacing, m_angle);
    }
}

void PatternFill::generate(ToolpathGroup& out, const ToolpathGroup& boundary,
                           const hyLinear::Range2d& range, unsigned layer) const
{
    TP_LOG("FILL", 3) << "patternFillGenerate: " << boundary;
    const hyLinear::Range2d extent = extentOf(boundary);
    // A boundary that sticks out of the range would get no lines there; falling back to its extent
    // fills it, but its lines no longer line up with those of other boundaries.
    makeFill(static_cast<int>(layer))
        ->generate(out, boundary, range.contains(extent, hyLinear::epsilonTol) ? range : extent);
}

} // namespace zoTLP
