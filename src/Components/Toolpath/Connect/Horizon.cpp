#include "Toolpath/Connect/Horizon.h"

#include <algorithm>

using hyLinear::Vector2;

namespace zoTLP {
namespace {

constexpr double kFullTurn = 4;
// The arcs of two segments with a common end join up in spite of rounding.
constexpr double kJoinSlack = 1e-12;
// A view that grazes the end of a barrier is left to the exact test.
constexpr double kEdgeMargin = 1e-5;
// So is a barrier that is seen edge-on.
constexpr double kMinClearance = 1e-5; // cm

// Rises with the angle from 0 to a full turn, at the cost of one division.
double bearingOf(const Vector2& direction)
{
    const double rise = direction.y / (std::abs(direction.x) + std::abs(direction.y));
    if (direction.x < 0)
        return 2 - rise;
    return rise < 0 ? kFullTurn + rise : rise;
}

} // namespace

void Horizon::reset(const ToolpathPoint& eye)
{
    m_eye = eye.getPoint2D();
    m_arcs.clear();
}

Horizon::Arc Horizon::arcBetween(const Vector2& first, const Vector2& last)
{
    const Arc arc{bearingOf(first), bearingOf(last)};
    // No arc here exceeds a half turn, which tells one that passes 0 from one upset by rounding.
    if (arc.from - arc.to > 1)
        return {arc.from, arc.to + kFullTurn};
    return arc.to - arc.from > kFullTurn - 1 ? Arc{arc.from, arc.from}
                                             : Arc{arc.from, std::max(arc.from, arc.to)};
}

void Horizon::block(const IndexedSegment& barrier, double radius)
{
    Vector2 first = barrier.from().getPoint2D() - m_eye;
    Vector2 last = barrier.to().getPoint2D() - m_eye;
    if (cross2(first, last) < 0)
        std::swap(first, last);
    const Vector2 along = last - first;
    const double length = along.length();
    const double clearance = cross2(first, last) / length;
    if (!(clearance > kMinClearance && clearance < radius))
        return;

    const double foot = -(first.x * along.x + first.y * along.y) / (length * length);
    const double halfChord = std::sqrt(radius * radius - clearance * clearance) / length;
    const double enters = foot - halfChord;
    const double leaves = foot + halfChord;
    if (enters >= 1 || leaves <= 0)
        return;

    const Arc arc = arcBetween(enters > 0 ? first + along * enters : first,
                               leaves < 1 ? first + along * leaves : last);
    add(arc);
    if (arc.to > kFullTurn - kEdgeMargin)
        add({arc.from - kFullTurn, arc.to - kFullTurn});
    if (arc.from < kFullTurn / 2 + kEdgeMargin)
        add({arc.from + kFullTurn, arc.to + kFullTurn});
}

void Horizon::add(Arc arc)
{
    const auto first = std::partition_point(m_arcs.begin(), m_arcs.end(), [&](const Arc& other) {
        return other.to < arc.from - kJoinSlack;
    });
    auto last = first;
    for (; last != m_arcs.end() && last->from <= arc.to + kJoinSlack; ++last)
        arc = {std::min(arc.from, last->from), std::max(arc.to, last->to)};
    m_arcs.insert(m_arcs.erase(first, last), arc);
}

bool Horizon::covers(const Arc& arc) const
{
    const auto found = std::partition_point(m_arcs.begin(), m_arcs.end(), [&](const Arc& other) {
        return other.to < arc.to + kEdgeMargin;
    });
    return found != m_arcs.end() && found->from <= arc.from - kEdgeMargin;
}

bool Horizon::hides(const ToolpathPoint& point) const
{
    if (m_arcs.empty())
        return false;
    const double bearing = bearingOf(point.getPoint2D() - m_eye);
    return covers({bearing, bearing});
}

bool Horizon::hides(const BoundingBox& box, double margin) const
{
    if (m_arcs.empty())
        return false;
    const Vector2 low = box.min.getPoint2D() - m_eye - Vector2(margin, margin);
    const Vector2 high = box.max.getPoint2D() - m_eye + Vector2(margin, margin);
    const bool right = low.x > 0, left = high.x<0, above = low.y> 0, below = high.y < 0;
    if (!(right || left || above || below))
        return false;

    // The corners at the clockwise and the counter-clockwise edge of the box as the eye sees it.
    const Vector2 first(above || (!below && left) ? high.x : low.x,
                        left || (!right && below) ? high.y : low.y);
    const Vector2 last(below || (!above && left) ? high.x : low.x,
                       right || (!left && below) ? high.y : low.y);
    return covers(arcBetween(first, last));
}

} // namespace zoTLP
