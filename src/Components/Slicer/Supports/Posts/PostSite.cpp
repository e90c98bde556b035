#include "Slicer/Supports/Posts/PostSite.h"

#include "Slicer/Supports/Collision/SkewedCylinder.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr int kOuterRing = 3;
constexpr int kPointsPerRing = 16;
// A tip leans only away from a vertex that lies this share of its length below it.
constexpr double kWallDepth = 0.1;

// The places that a rod of some height reaches, at no tilt (ring 0) up to the full one.
class Rings {
public:
    // `level` has its origin straight below the rod's upper end.
    Rings(const ParamPlane& level, double height, double tilt)
        : m_level(level), m_height(height), m_tilt(tilt)
    {}

    // From the level's u axis on toward its v axis. Ring 0 is the centre alone.
    std::vector<Point> points(int ring, int count) const
    {
        if (ring == 0)
            return {m_level.origin};
        const double radius = std::tan(double(ring) / kOuterRing * m_tilt) * m_height;
        std::vector<Point> points(count);
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * kPi * i / count;
            points[i] = m_level.eval(radius * std::cos(angle), radius * std::sin(angle));
        }
        return points;
    }

private:
    ParamPlane m_level;
    double m_height;
    double m_tilt;
};

std::optional<Point> firstFree(const PostSite& site, const Point& from,
                               const std::vector<Point>& ends)
{
    const auto end = std::find_if(ends.begin(), ends.end(),
                                  [&](const Point& to) { return site.isFree(from, to); });
    return end == ends.end() ? std::nullopt : std::optional(*end);
}

} // namespace

bool PostSite::isFree(const Point& a, const Point& b, double radius) const
{
    return !field.intersect(SkewedCylinder(ParamLine(a, b), radius + controls.clearance));
}

std::optional<Point> PostSite::adjustTipBase(const Point& tip, const Point& base) const
{
    const double height = tip.z - base.z;
    const Rings rings({tip - height * up(), up(), ground.u, ground.v}, height, maxTilt());

    std::optional<Point> best;
    double bestGap2 = 0;
    for (int ring = 0; ring <= kOuterRing; ++ring) {
        for (const Point& candidate : rings.points(ring, 8 * ring + 8)) {
            const Point wall = model.closestVertex(candidate);
            const double gap2 = distance2(wall, candidate);
            if (wall.z <= tip.z - kWallDepth * height && gap2 > bestGap2 &&
                !field.intersect(Circle2{Point2(candidate), controls.postRadius}, candidate.z) &&
                !model.leavesSolid(ParamLine(candidate, tip))) {
                best = candidate;
                bestGap2 = gap2;
            }
        }
    }
    return best;
}

std::optional<Point> PostSite::stepToward(const Point& from, const Point& aim, double height) const
{
    const Point below = from - height * up();
    if (below.z < controls.baseLength)
        return std::nullopt;

    const Normal toAim = aim - project(from, Plane(aim, up()));
    const Normal heading = toAim.isValid() ? toAim : Normal::unitX;
    const Rings rings({below, up(), heading, Normal(cross(up(), heading))}, height, maxTilt());

    std::optional<Point> best;
    for (int ring = kOuterRing; ring >= 0; --ring) {
        const std::optional<Point> end = firstFree(*this, from, rings.points(ring, kPointsPerRing));
        if (end && (!best || distance2(*end, aim) < distance2(*best, aim)))
            best = end;
    }
    return best;
}

std::optional<Point> PostSite::pathToGround(const Point& from) const
{
    // The rings are those of a rod of height 1, however high the point is.
    const Rings rings({project(from, ground), up(), ground.u, ground.v}, 1, controls.supportAngle);
    for (int ring = 0; ring <= kOuterRing; ++ring) {
        if (const auto foot = firstFree(*this, from, rings.points(ring, kPointsPerRing)))
            return foot;
    }
    return std::nullopt;
}

} // namespace zoSLC
