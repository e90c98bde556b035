#include "Toolpath/Connect/Horizon.h"

#include <algorithm>

using hyLinear::Vector2;

namespace zoTLP {
namespace {

// The arcs of two barriers with a common end join up in spite of rounding.
constexpr double kJoinSlack = 1e-12;
// So is a segment that is seen edge-on, as one that ends at the eye is.
constexpr double kMinClearance = 2e-5; // cm

// These only trade the cost of following barriers against that of running into them again.
constexpr int kMaxStepsEachWay = 48;
constexpr double kRevisitGrowth = 2;

// The bearing, give or take full turns, that is within a half turn of `previous`.
double bearingNear(double previous, double bearing)
{
    while (bearing - previous > Horizon::kHalfTurn)
        bearing -= Horizon::kFullTurn;
    while (previous - bearing > Horizon::kHalfTurn)
        bearing += Horizon::kFullTurn;
    return bearing;
}

bool isSeenEdgeOn(const Vector2& a, const Vector2& b)
{
    const double twiceArea = cross2(a, b);
    return twiceArea * twiceArea < kMinClearance * kMinClearance * (b - a).length2();
}

Vector2 nearestOnSegment(const Vector2& a, const Vector2& b)
{
    const Vector2 along = b - a;
    return a + along * std::clamp(-dot(a, along) / along.length2(), 0.0, 1.0);
}

// Where the line from a through b leaves the circle, which it is known to meet.
Vector2 exitFromCircle(const Vector2& a, const Vector2& b, double radius)
{
    const Vector2 along = b - a;
    const double twiceArea = cross2(a, b);
    const double halfChord =
        std::sqrt(std::max(radius * radius * along.length2() - twiceArea * twiceArea, 0.0));
    return a + along * ((halfChord - dot(a, along)) / along.length2());
}

} // namespace

void Horizon::reset(const ToolpathPoint& eye)
{
    m_eye = eye.getPoint2D();
    m_radius = m_revisitRadius = 0;
    m_arcs.clear();
    m_unfinished.clear();
}

void Horizon::revisit()
{
    m_revisitRadius = kRevisitGrowth * m_radius;
    const size_t count = m_unfinished.size();
    for (size_t i = 0; i < count; ++i)
        block(Barrier(m_unfinished[i]));
    m_unfinished.erase(m_unfinished.begin(),
                       m_unfinished.begin() + static_cast<std::ptrdiff_t>(count));
}

// An unbroken stretch of a toolpath blocks every direction between its extreme bearings.
void Horizon::block(const Barrier& barrier)
{
    const Vector2 a = towards((*barrier.path)[barrier.segment]);
    const Vector2 b = towards((*barrier.path)[barrier.segment + 1]);
    if (a == b || isSeenEdgeOn(a, b))
        return;

    bool isCutShort = true;
    if (const Vector2 start = nearestOnSegment(a, b); start.length2() < m_radius * m_radius) {
        const double bearing = bearingOf(start);
        Arc arc(bearing);
        int stepsLeft = static_cast<int>(barrier.path->size()) + 1;
        isCutShort = follow(barrier, 1, bearing, stepsLeft, arc);
        isCutShort |= follow(barrier, -1, bearing, stepsLeft, arc);
        add(arc);
    }
    if (isCutShort)
        m_unfinished.push_back(barrier);
}

// Widens the arc by the stretch on one side of the point at `bearing` on the barrier's segment.
// True if it is the radius that ends it.
bool Horizon::follow(const Barrier& barrier, int direction, double bearing, int& stepsLeft,
                     Arc& arc) const
{
    const Toolpath& path = *barrier.path;
    const int last = static_cast<int>(path.size()) - 1;
    const bool isLoop = path[0].x == path[last].x && path[0].y == path[last].y;

    int index = direction > 0 ? barrier.segment : barrier.segment + 1;
    // Each point ends one segment and starts the next; a loop's first and last are one in the
    // plane.
    Vector2 to = towards(path[index]);
    for (int step = 0; step < kMaxStepsEachWay && stepsLeft > 0; ++step, --stepsLeft) {
        if (index == (direction > 0 ? last : 0)) {
            if (!isLoop)
                break;
            index = last - index;
        }
        const Vector2 from = to;
        to = towards(path[index += direction]);
        if (isSeenEdgeOn(from, to))
            break;

        const bool leaves = to.length2() > m_radius * m_radius;
        bearing = bearingNear(bearing, bearingOf(leaves ? exitFromCircle(from, to, m_radius) : to));
        arc.include(bearing);
        if (leaves)
            return true;
    }
    return false;
}

void Horizon::add(Arc arc)
{
    const double turns = kFullTurn * std::floor(arc.min / kFullTurn);
    arc = {arc.min - turns, arc.max - turns};
    insert(arc);
    if (arc.max > kFullTurn - kEdgeMargin)
        insert({arc.min - kFullTurn, arc.max - kFullTurn});
    if (arc.min < kHalfTurn + kEdgeMargin)
        insert({arc.min + kFullTurn, arc.max + kFullTurn});
}

void Horizon::insert(Arc arc)
{
    const auto first = std::partition_point(m_arcs.begin(), m_arcs.end(), [&](const Arc& other) {
        return other.max < arc.min - kJoinSlack;
    });
    auto last = first;
    for (; last != m_arcs.end() && last->min <= arc.max + kJoinSlack; ++last)
        arc.include(*last);
    if (first == last) {
        m_arcs.insert(first, arc);
    } else {
        *first = arc;
        m_arcs.erase(first + 1, last);
    }
}

bool Horizon::hides(const BoundingBox& box, double margin) const
{
    if (m_arcs.empty())
        return false;
    const Vector2 low = towards(box.min) - Vector2(margin, margin);
    const Vector2 high = towards(box.max) + Vector2(margin, margin);
    const bool right = low.x > 0, left = high.x<0, above = low.y> 0, below = high.y < 0;
    if (!(right || left || above || below))
        return false;

    // The corners at the clockwise and the counter-clockwise edge of the box as the eye sees it.
    const Vector2 first(above || (!below && left) ? high.x : low.x,
                        left || (!right && below) ? high.y : low.y);
    const Vector2 last(below || (!above && left) ? high.x : low.x,
                       right || (!left && below) ? high.y : low.y);
    const double from = bearingOf(first);
    const double to = bearingOf(last);
    return covers({from, to < from ? to + kFullTurn : to});
}

} // namespace zoTLP
