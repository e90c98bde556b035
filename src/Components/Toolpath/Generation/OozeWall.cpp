/*
 * Builds the wiping walls in two phases. Priming reads the whole input to learn the model's bounds
 * and its highest layer, and each later call emits one group with a wall for every extruder. A
 * wall consists of two sides joined at a corner, and each side is first drawn along the x axis
 * from the origin and then turned and moved into place.
 */
#include "Toolpath/Generation/OozeWall.h"

#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Geometry/BoundingBox.h"

#include <array>
#include <cmath>
#include <limits>

namespace zoTLP {
namespace {

// Clockwise from the low corner.
std::array<ToolpathPoint, 4> cornersOf(const OozeWallSettings& settings)
{
    const hyLinear::Range2d model = settings.bounds.getRange2d();
    const double distance = settings.distanceFromModel;
    const ToolpathPoint low(float(model.min.x - distance), float(model.min.y - distance));
    const ToolpathPoint high(float(model.max.x + distance), float(model.max.y + distance));
    return {low, {low.x, high.y}, high, {high.x, low.y}};
}

// Whole waves along the x axis, between the straight ends of a side. Without a usable step the
// stretch is straight.
void addWeave(Toolpath& side, float sideLength, double phase, const OozeWallSettings& settings)
{
    const double start = settings.edgeLength;
    const auto length = float(sideLength - 2 * start);
    if (!(length > 0))
        return;

    // The pitch is shortened until whole waves fit, so that the weave ends on the side's centre
    // line: a stretch of 10 with a pitch of 3 gets 4 waves of 2.5.
    const float waveLength = length / std::ceil(length / float(settings.weavePitch));
    const float step = waveLength / float(settings.pointsPerWeave);
    // A step lost in float rounding would leave t unchanged, and the loop below would never end.
    const bool advances = step > length * std::numeric_limits<float>::epsilon();
    if (settings.weavePitch > 0 && settings.pointsPerWeave > 0 && advances && std::isfinite(step)) {
        for (float t = 0; t < length; t += step) {
            const double angle = 2 * M_PI * (t / waveLength) + phase;
            side.push_back(start + t, std::sin(angle) * settings.weaveAmplitude);
        }
    } else {
        side.push_back(start, 0.0);
    }
    side.push_back(start + length, 0.0);
}

// The wall leaves a gap of half an edge length at both its ends.
Toolpath wallSide(const ToolpathPoint& from, const ToolpathPoint& to, bool isFirst, double phase,
                  const OozeWallSettings& settings)
{
    const float length = ToolpathPoint::distance2D(from, to);
    const double gap = 0.5 * settings.edgeLength;

    Toolpath side;
    // The first side begins after the gap and stops an edge length short of the corner. The second
    // side starts at 0, which is the corner itself, so joining the two adds that point just once.
    side.push_back(isFirst ? gap : 0.0, 0.0);
    addWeave(side, length, phase, settings);
    if (!isFirst)
        side.push_back(length - gap, 0.0);

    // The turn is about the origin, where the side still starts, so it must come before the move.
    side.rotateXY(std::atan2(to.y - from.y, to.x - from.x), 0, 0);
    side.translate(from.x, from.y, 0);
    return side;
}

} // namespace

Toolpath createOozeWall(const OozeWallSettings& settings, bool firstExtruder, bool evenLayer)
{
    const std::array<ToolpathPoint, 4> corners = cornersOf(settings);
    // The index of the corner where the two sides join. With lowXYCorner set, the first extruder's
    // wall runs over corners 3, 0, 1 and the other's over 1, 2, 3; otherwise they run over 0, 1, 2
    // and 2, 3, 0.
    const std::size_t meeting = (firstExtruder ? 0 : 2) + (settings.lowXYCorner ? 0 : 1);
    // Half a turn flips the sign of the sine, so the waves of one layer mirror those of the next.
    const double phase = evenLayer ? 0 : M_PI;

    Toolpath wall = wallSide(corners[(meeting + 3) % 4], corners[meeting], true, phase, settings);
    wall.push_back(wallSide(corners[meeting], corners[(meeting + 1) % 4], false, phase, settings));
    wall.metadata.linetype = ToolpathLinetype::OozeWall;
    wall.metadata.polygonId = getNextPolygonId();
    return wall;
}

void CreateOozeWall::prime(QZFlow::Output<ToolpathGroup>)
{
    if (!m_settings.enabled) {
        drain();
        return;
    }

    BoundingBox box;
    for (; !atEnd(); ++input()) {
        for (const Toolpath& loop : input()->toolpaths)
            box.extend(BoundingBox::around(loop.points));
        m_highestLayer = std::max(m_highestLayer, input()->layer);
    }
    m_settings.bounds = box.isValid() ? Bounds{box.asRange3d(), true} : Bounds();
}

void CreateOozeWall::iterate(QZFlow::Output<ToolpathGroup> out)
{
    // With a highest layer of 9, walls are emitted for layers 0 to 8. Input without any layer
    // above 0 gets none.
    if (!m_settings.enabled || !m_settings.bounds.valid || m_layerCounter >= m_highestLayer)
        return;

    ToolpathGroup walls = emptyGroup(m_layerCounter);
    for (std::uint32_t extruder : m_settings.extruderIds) {
        Toolpath wall = createOozeWall(m_settings, extruder == 0, m_layerCounter % 2 == 0);
        wall.metadata.extruder = std::int32_t(extruder);
        wall.metadata.layer = m_layerCounter;
        walls.push_back(std::move(wall));
    }
    *out++ = std::move(walls);
    ++m_layerCounter;
}

} // namespace zoTLP
