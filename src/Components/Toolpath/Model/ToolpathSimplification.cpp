// Douglas-Peucker simplification. A loop has no ends to start from, so it is first split at its two
// sharpest corners.
#include "Toolpath/Model/Toolpath.h"

#include <algorithm>

namespace zoTLP {
namespace {

// Of two nearly equal distances the earlier wins, so that rounding does not choose the point.
constexpr double kSignificantGain = 1e-6; // cm

// The margin is absolute, so a distance of 1e-6 cm or less does not even beat a best of 0.
bool beats(double distance, double best)
{
    return distance - best > kSignificantGain;
}

// The first `size` points of a path, walked round and round.
struct Ring {
    // Held by reference, so the path must outlive the ring and stay unchanged while it is in use.
    const std::vector<ToolpathPoint>& points;
    // May be smaller than the vector: a loop leaves out its closing point, which would otherwise
    // be a neighbour of its own copy.
    std::size_t size;

    std::size_t next(std::size_t i) const { return i + 1 == size ? 0 : i + 1; }
    // With four points, next(3) is 0 and previous(0) is 3, so a stretch may run across the end of
    // the vector.
    std::size_t previous(std::size_t i) const { return (i == 0 ? size : i) - 1; }

    bool isOnePoint() const
    {
        return std::all_of(
            points.begin(), points.begin() + std::ptrdiff_t(size),
            [&](const auto& p) { return ToolpathPoint::distance3D(p, points[0]) == 0; });
    }

    // Zero for a point on the straight line between its neighbours; the larger it is, the more the
    // shape loses without the point.
    double deviation(std::size_t i) const
    {
        return Toolpath::pointDeviation(points[i], points[previous(i)], points[next(i)]);
    }

    // The first of the points before `end` that is farthest from point `from`.
    std::size_t farthest(std::size_t from, std::size_t end) const
    {
        std::size_t best = 0;
        float bestDistance = 0;
        for (std::size_t i = 0; i < end; ++i) {
            const float distance = ToolpathPoint::distance3D(points[i], points[from]);
            if (distance > bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        // Stays 0 when no point is away from `from`.
        return best;
    }
};

// Appends what remains of the points from `first` up to, but not including, `last`.
void simplifyStretch(const Ring& ring, std::size_t first, std::size_t last, double tolerance,
                     std::vector<ToolpathPoint>& kept)
{
    // The part before the split point is handled by recursion and the part after it by looping.
    // Each split point lies strictly between the two ends, so both parts get shorter and the work
    // ends. With (0,0), (1,0.1), (2,0) and a tolerance of 0.05, the middle point is 0.1 off the
    // chord: the recursion keeps point 0, the next round keeps point 1, and the caller must add
    // point 2.
    while (first != last) {
        const hyLinear::ParamLine chord = Toolpath::lineThroughPoints(
            ring.points[first].asPointFlt(), ring.points[last].asPointFlt());
        std::size_t farthest = first;
        double best = 0;
        for (std::size_t i = ring.next(first); i != last; i = ring.next(i)) {
            const double distance = Toolpath::pointLineDistance(ring.points[i].asPointFlt(), chord);
            if (beats(distance, best)) {
                best = distance;
                farthest = i;
            }
        }
        // No point between is far enough off the chord, so they are all dropped and the first one
        // stands for the stretch.
        if (!(best > tolerance)) {
            kept.push_back(ring.points[first]);
            return;
        }
        simplifyStretch(ring, first, farthest, tolerance, kept);
        first = farthest;
    }
}

// Orders by x, then y, then z, each with a tolerance.
bool liesAbove(const ToolpathPoint& point, const ToolpathPoint& other)
{
    constexpr double kAxisTolerance[] = {1e-5, 1e-6, 1e-6}; // cm
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (std::abs(point[axis] - other[axis]) > kAxisTolerance[axis])
            return point[axis] > other[axis];
    }
    // Equal within the tolerances counts as not above, so in lowestPoint a later point replaces an
    // earlier one that ties with it.
    return false;
}

// Searching for corners from here makes the result independent of where the loop starts.
std::size_t lowestPoint(const Ring& ring)
{
    std::size_t lowest = 0;
    for (std::size_t i = 1; i + 1 < ring.size; ++i) {
        if (!liesAbove(ring.points[i], ring.points[lowest]))
            lowest = i;
    }
    return lowest;
}

struct Corner {
    std::size_t index = 0;
    double deviation = 0;
};

struct Corners {
    Corner sharpest;
    Corner second;
    bool anyRemovable = false;
};

Corners findCorners(const Ring& ring, std::size_t anchor, double tolerance)
{
    // The second starts at the anchor with deviation 0, so a ring without another corner reports
    // the anchor there.
    Corners found{{anchor, ring.deviation(anchor)}, {anchor, 0}};
    found.anyRemovable = found.sharpest.deviation < tolerance;
    for (std::size_t i = ring.next(anchor); i != anchor; i = ring.next(i)) {
        const Corner corner{i, ring.deviation(i)};
        found.anyRemovable |= corner.deviation < tolerance;
        // The former sharpest corner moves down to second place instead of being lost.
        if (beats(corner.deviation, found.sharpest.deviation))
            found.second = std::exchange(found.sharpest, corner);
        else if (beats(corner.deviation, found.second.deviation))
            found.second = corner;
    }
    return found;
}

Toolpath simplifyLoop(const Toolpath& loop, double tolerance)
{
    const Ring ring{loop.points, loop.size() - 1};
    if (ring.size < 3 || ring.isOnePoint())
        return loop;
    const std::size_t anchor = lowestPoint(ring);
    const Corners corners = findCorners(ring, anchor, tolerance);
    // Every point deviates by at least the tolerance, so the loop is returned untouched, start
    // point included.
    if (!corners.anyRemovable)
        return loop;

    const std::size_t start = corners.sharpest.index;
    std::size_t middle = corners.second.index;
    // A second corner below the tolerance is no real corner, so a point far across the loop makes
    // a steadier split.
    if (corners.second.deviation < tolerance)
        middle = ring.farthest(ring.previous(anchor), ring.size - 1);
    // Two different split points are essential: with equal ones both stretches would be empty and
    // the loop would vanish. The ring is not a single point, so some point does lie away from the
    // start.
    if (middle == start)
        middle = ring.farthest(start, ring.size);

    Toolpath result = loop.withPoints({});
    // Each stretch leaves out its own last point, which the other one begins with, so both split
    // points are kept exactly once.
    simplifyStretch(ring, start, middle, tolerance, result.points);
    simplifyStretch(ring, middle, start, tolerance, result.points);
    result.close();
    return result;
}

} // namespace

Toolpath Toolpath::downsample(float tolerance) const
{
    if (tolerance <= 0)
        return *this;
    if (closed())
        return simplifyLoop(*this, tolerance);

    Toolpath result = withPoints({});
    simplifyStretch({points, size()}, 0, size() - 1, tolerance, result.points);
    // The stretch stops short of the last point; adding it here keeps both ends of an open path in
    // place.
    result.push_back(points.back());
    return result;
}

hyLinear::ParamLine Toolpath::lineThroughPoints(const hyLinear::PointFlt& a,
                                                const hyLinear::PointFlt& b)
{
    const hyLinear::Point origin(a);
    return {origin, hyLinear::Point(b) - origin};
}

double Toolpath::pointLineDistance(const hyLinear::PointFlt& p, const hyLinear::ParamLine& line)
{
    const hyLinear::Point point(p);
    return hyLinear::distance(point, line.projectBounded(point));
}

// For p = (1,0.1) between a = (0,0) and b = (2,0) the result is 0.1.
double Toolpath::pointDeviation(const ToolpathPoint& p, const ToolpathPoint& a,
                                const ToolpathPoint& b)
{
    return pointLineDistance(p.asPointFlt(), lineThroughPoints(a.asPointFlt(), b.asPointFlt()));
}

} // namespace zoTLP
