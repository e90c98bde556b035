/*
 * Lays one straight line for each extruder next to the low edge of the bed, each line one lane
 * further in than the one before, all at first layer height.
 */
#include "Toolpath/Generation/Prime.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"

namespace zoTLP {

ToolpathGroup createPrime(const PrimeSettings& settings)
{
    ToolpathGroup lines = emptyGroup(0);
    if (!settings.enabled)
        return lines;

    const hyLinear::Range2d bed = settings.bedBounds.getRange2d();
    const auto clearance = float(settings.prime_edge_clearance);
    const auto z = float(settings.firstLayerHeight);
    const double spacing = settings.prime_extrusion_multiplier * settings.extrusion_width;
    // A square bed gets its lines along x.
    const bool alongX = bed.max.x - bed.min.x >= bed.max.y - bed.min.y;
    const std::size_t crossAxis = alongX ? 1 : 0;
    const double edge = alongX ? bed.min.y : bed.min.x;

    for (std::uint32_t extruder : settings.extruderIds) {
        // The ends start out at opposite corners of the cleared bed; setting both to the same
        // cross coordinate below makes the line parallel to the edge.
        Toolpath line{{float(bed.min.x) + clearance, float(bed.min.y) + clearance, z},
                      {float(bed.max.x) - clearance, float(bed.max.y) - clearance, z}};
        // The number of lines so far picks the lane. With a spacing of 0.6 the lines lie 0.3, 0.9
        // and 1.5 inside the clearance.
        const auto lane = float(spacing * (double(lines.size()) + 0.5));
        line[0][crossAxis] = line[1][crossAxis] = float(edge + clearance + lane);
        line.metadata.extruder = std::int32_t(extruder);
        line.metadata.linetype = ToolpathLinetype::Prime;
        line.metadata.polygonId = getNextPolygonId();
        lines.push_back(std::move(line));
    }
    TP_LOG("PRIME", 1) << "Prime: " << lines;
    return lines;
}

} // namespace zoTLP
