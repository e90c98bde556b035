#include "Toolpath/Geometry/LayerOutline.h"

#include "Toolpath/Geometry/ClipperPaths.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zoTLP {
namespace {

using Point = LayerOutline::Point;
using Loop = LayerOutline::Loop;

Point lerp(Point from, Point to, double t)
{
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
}

double distance2(Point a, Point b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Where the point lies along the line through the segment: 0 at its start, 1 at its end.
double along(Point point, Point from, Point to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    return ((point.x - from.x) * dx + (point.y - from.y) * dy) / (dx * dx + dy * dy);
}

Loop loopOf(const Toolpath& toolpath)
{
    Loop loop;
    for (const ClipperLib::IntPoint& point : distinctCorners(toolpath))
        loop.corners.push_back({double(point.X), double(point.Y)});
    if (loop.corners.empty())
        return loop;
    loop.low = loop.high = loop.corners.front();
    for (const Point& corner : loop.corners) {
        loop.low = {std::min(loop.low.x, corner.x), std::min(loop.low.y, corner.y)};
        loop.high = {std::max(loop.high.x, corner.x), std::max(loop.high.y, corner.y)};
    }
    return loop;
}

// A place on a loop: on the segment from corner `index` to the next, `t` of the way along.
struct Place {
    std::size_t index = 0;
    double t = 0;
};

// Whether `one` can be carried onto `other` as the header says. Two places, one on each loop, walk
// round together from a start within reach of each other, and each step takes one of them to its
// next corner and the other to the place nearest to that corner ahead of it on its own segment,
// whichever of the two steps leaves them nearer. A step moves both along straight segments, so that
// as they are within reach at both of its ends, they are within reach all along it. Each loop is
// walked round once, which makes the winding of the two the same about any point out of reach of
// `one`.
bool carriesOnto(const std::vector<Point>& one, const std::vector<Point>& other, double reach)
{
    const std::size_t n = one.size();
    const std::size_t m = other.size();
    if (n < 2 || m < 2)
        return false;
    const double reach2 = reach * reach;
    const auto at = [](const std::vector<Point>& loop, std::size_t i) {
        return loop[i % loop.size()];
    };

    // The start: the place on the other loop nearest to the first corner.
    Place onOther;
    double nearest2 = INFINITY;
    for (std::size_t j = 0; j < m; ++j) {
        const double t = std::clamp(along(one[0], other[j], at(other, j + 1)), 0.0, 1.0);
        const double d2 = distance2(one[0], lerp(other[j], at(other, j + 1), t));
        if (d2 < nearest2) {
            nearest2 = d2;
            onOther = {j, t};
        }
    }
    if (!(nearest2 <= reach2))
        return false;

    Place onOne;
    std::size_t passedOne = 0;
    std::size_t passedOther = 0;
    // Where a step that takes the walker on `loop` to its next corner leaves its partner on
    // `partnerLoop`: at the place nearest to that corner along the partner's segment, but not back;
    // and how far apart the two then are, squared.
    struct Trial {
        double t = 0;
        double distance2 = INFINITY;
    };
    const auto tryStep = [&](const std::vector<Point>& loop, Place place, std::size_t passed,
                             const std::vector<Point>& partnerLoop, Place partner) {
        if (passed == loop.size())
            return Trial{};
        const Point corner = at(loop, place.index + 1);
        const Point from = partnerLoop[partner.index];
        const Point to = at(partnerLoop, partner.index + 1);
        const double t = std::clamp(along(corner, from, to), partner.t, 1.0);
        return Trial{t, distance2(corner, lerp(from, to, t))};
    };
    const auto take = [&](const std::vector<Point>& loop, Place& place, std::size_t& passed,
                          Place& partner, double t) {
        place = {(place.index + 1) % loop.size(), 0};
        partner.t = t;
        ++passed;
    };
    while (passedOne < n || passedOther < m) {
        // Of the two steps, the one that leaves the walkers nearer to each other goes first: a
        // walker that goes round a sharp corner early leaves the other the whole tip to cover.
        const Trial byOne = tryStep(one, onOne, passedOne, other, onOther);
        const Trial byOther = tryStep(other, onOther, passedOther, one, onOne);
        const bool oneFirst = byOne.distance2 <= byOther.distance2;
        if (!(std::min(byOne.distance2, byOther.distance2) <= reach2))
            return false;
        if (oneFirst)
            take(one, onOne, passedOne, onOther, byOne.t);
        else
            take(other, onOther, passedOther, onOne, byOther.t);
    }
    // Both are back on the segments they started from, and go back to the start along them.
    return true;
}

} // namespace

LayerOutline::LayerOutline(ToolpathSpan loops)
{
    m_loops.reserve(loops.size());
    for (const Toolpath& loop : loops)
        m_loops.push_back(loopOf(loop));
}

template <typename OnUnpaired>
std::optional<std::vector<bool>> LayerOutline::pairWith(const LayerOutline& other, double reach,
                                                        OnUnpaired unpaired) const
{
    // The partner of a loop has an extent within reach of its own on every side. The other's
    // loops by the left of their extents, each taken once.
    std::vector<std::size_t> byLeft(other.m_loops.size());
    for (std::size_t i = 0; i < byLeft.size(); ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) {
        return other.m_loops[a].low.x < other.m_loops[b].low.x;
    });
    std::vector<bool> taken(other.m_loops.size(), false);
    const auto near = [reach](Point a, Point b) {
        return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
    };
    for (std::size_t i = 0; i < m_loops.size(); ++i) {
        const Loop& loop = m_loops[i];
        auto candidate = std::lower_bound(
            byLeft.begin(), byLeft.end(), loop.low.x - reach,
            [&](std::size_t i, double left) { return other.m_loops[i].low.x < left; });
        bool found = false;
        for (; !found && candidate != byLeft.end() &&
               other.m_loops[*candidate].low.x <= loop.low.x + reach;
             ++candidate) {
            const Loop& partner = other.m_loops[*candidate];
            if (!taken[*candidate] && near(loop.low, partner.low) &&
                near(loop.high, partner.high) &&
                carriesOnto(loop.corners, partner.corners, reach)) {
                taken[*candidate] = true;
                found = true;
            }
        }
        if (!found && !unpaired(i))
            return std::nullopt;
    }
    return taken;
}

bool LayerOutline::staysWithin(const LayerOutline& other, double distance) const
{
    if (m_loops.size() != other.m_loops.size())
        return false;
    // As many loops on each side, so that when every loop here finds a partner, all are paired.
    return pairWith(other, distance * kClipperUnitsPerCm, [](std::size_t) { return false; })
        .has_value();
}

LayerOutline::Unpaired LayerOutline::pairNear(const LayerOutline& other, double distance) const
{
    Unpaired unpaired;
    const std::vector<bool> taken =
        *pairWith(other, distance * kClipperUnitsPerCm, [&](std::size_t loop) {
            unpaired.here.push_back(loop);
            return true;
        });
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i])
            unpaired.there.push_back(i);
    }
    return unpaired;
}

} // namespace zoTLP
