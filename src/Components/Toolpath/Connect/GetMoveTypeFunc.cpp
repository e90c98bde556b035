#include "Toolpath/Connect/GetMoveTypeFunc.h"

#include "Keel/Hash.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace zoTLP;

namespace {

constexpr float kSharedEndTolerance = 0.00001f; // cm
constexpr int kPointsPerLeaf = 64;
constexpr size_t kMaxCachedMoves = 1000000;

using Segment = std::array<ToolpathPoint, 2>;

bool match(const ToolpathPoint& a, const ToolpathPoint& b)
{
    return pointMatch2D(a, b, kSharedEndTolerance);
}

// The boxes are compared because single precision can take two stretches of almost one line to
// cross, however far apart they are. Neither test depends on the way along either segment.
bool mayCross(const Segment& p, const Segment& q)
{
    const auto overlapOn = [&](float ToolpathPoint::*axis) {
        return std::max(p[0].*axis, p[1].*axis) >= std::min(q[0].*axis, q[1].*axis) &&
               std::min(p[0].*axis, p[1].*axis) <= std::max(q[0].*axis, q[1].*axis);
    };
    const bool shareAnEnd =
        match(p[0], q[0]) || match(p[0], q[1]) || match(p[1], q[0]) || match(p[1], q[1]);
    return !shareAnEnd && overlapOn(&ToolpathPoint::x) && overlapOn(&ToolpathPoint::y);
}

bool cross(const Segment& p, const Segment& q)
{
    return mayCross(p, q) && lineSegmentsIntersectFast2D(p[0], p[1], q[0], q[1]);
}

// How near a point may come to a segment before a bead laid there would lie on it. It is the reach
// of a probe of the index, so that every segment that it could find near a move is offered.
constexpr double kTouchTolerance = SegmentProbe::kSlack; // cm

double distanceTo(const ToolpathPoint& point, const Segment& s)
{
    const double dx = s[1].x - s[0].x, dy = s[1].y - s[0].y;
    const double px = point.x - s[0].x, py = point.y - s[0].y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * dx, py - t * dy);
}

bool liesOn(const ToolpathPoint& point, const Segment& s)
{
    return distanceTo(point, s) <= kTouchTolerance;
}

// Whether beads laid along the two would lie on one another without being joined end to end: they
// cross, run along each other, or one passes by an end of the other. Single precision hides the
// last two from `cross` when the segments are almost parallel or only just meet.
bool touch(const Segment& p, const Segment& q)
{
    const bool shareAnEnd =
        match(p[0], q[0]) || match(p[0], q[1]) || match(p[1], q[0]) || match(p[1], q[1]);
    return !shareAnEnd && (liesOn(q[0], p) || liesOn(q[1], p) || liesOn(p[0], q) ||
                           liesOn(p[1], q) || cross(p, q));
}

// A move is judged on the grid and printed at another rounding, so a corner that it passes within a
// grid step of may end up on either side of it: a bead laid along the move would lie on the corner.
constexpr double kGridStep = 1.0 / GetMoveTypeFunc::kGridStepsPerCm; // cm

bool passesCorner(const Segment& move, const Segment& other)
{
    const auto isPassed = [&](const ToolpathPoint& corner) {
        const auto isAway = [&](const ToolpathPoint& end) {
            return std::hypot(double(corner.x) - end.x, double(corner.y) - end.y) > kGridStep;
        };
        return distanceTo(corner, move) <= kGridStep && isAway(move[0]) && isAway(move[1]);
    };
    return isPassed(other[0]) || isPassed(other[1]);
}

bool meetSharply(const Segment& p, const Segment& q, double minAngle)
{
    for (int i : {0, 1}) {
        for (int k : {0, 1}) {
            if (match(p[i], q[k]))
                return std::abs(angle2D(p[1 - i], p[i], q[1 - k])) < minAngle;
        }
    }
    return false;
}

template <class Index>
std::optional<IndexedSegment> findCrossed(const Index& index, const ToolpathPoint& start,
                                          const ToolpathPoint& end)
{
    return index.findTouching({start, end}, [&](const IndexedSegment& other) {
        return cross({start, end}, {other.from(), other.to()});
    });
}

template <class Filter>
ToolpathGroup select(const ToolpathGroup& group, const Filter& wanted)
{
    ToolpathGroup selection;
    selection.toolpaths.reserve(std::count_if(group.begin(), group.end(), wanted));
    std::copy_if(group.begin(), group.end(), std::back_inserter(selection.toolpaths), wanted);
    return selection;
}

// Everything but the inner perimeters. That takes in the fills whatever the crossing settings say,
// which errs on the side of retracting, and makes it needless to list them as leaky obstacles too.
ToolpathGroup dryObstacles(const ToolpathGroup& group, const std::vector<Region>& regions,
                           const ConnectSettings& settings)
{
    ToolpathGroup obstacles = select(group, [&](const Toolpath& path) {
        return !path.isPerimeterInner() ||
               (settings.cross_solid_fill_dry_move && (path.isFillSolid() || path.isBridge()));
    });
    for (const Region& region : regions)
        obstacles.addToolpaths(region.toolpaths);
    return obstacles;
}

ToolpathGroup onGrid(ToolpathGroup group)
{
    for (Toolpath& path : group)
        path.roundCoords(GetMoveTypeFunc::kGridStepsPerCm);
    return group;
}

// Adding 0 turns -0 into 0, so that equal keys have equal bits.
std::array<float, 6> keyOf(const ToolpathPoint& from, const ToolpathPoint& to)
{
    return {from.x + 0.0f, from.y + 0.0f, from.z + 0.0f, to.x + 0.0f, to.y + 0.0f, to.z + 0.0f};
}

} // namespace

bool segmentsIntersect(const Toolpath& a, size_t i, size_t j, const Toolpath& b, size_t k, size_t l)
{
    return cross({a[i], a[j]}, {b[k], b[l]});
}

bool segmentsAcuteAngle(const Toolpath& a, size_t i, size_t j, const Toolpath& b, size_t k,
                        size_t l, double minAngle)
{
    return meetSharply({a[i], a[j]}, {b[k], b[l]}, minAngle);
}

GetMoveTypeFunc::Obstacles::Obstacles(ToolpathGroup toolpaths)
    : group(onGrid(std::move(toolpaths))), index(group, kPointsPerLeaf, true)
{}

GetMoveTypeFunc::FixedObstacles::FixedObstacles(ToolpathGroup toolpaths)
    : group(onGrid(std::move(toolpaths))), index(group)
{}

size_t GetMoveTypeFunc::MoveHash::operator()(const Move& move) const
{
    std::uint64_t words[3];
    std::memcpy(words, move.data(), sizeof words);
    return hy::Hasher().add(words[0]).add(words[1]).add(words[2]).getHash();
}

GetMoveTypeFunc::GetMoveTypeFunc(const ToolpathGroup& group, const std::vector<Region>& regions,
                                 const ConnectSettings& settings, std::vector<double> penaltyByType)
    : penalties(std::move(penaltyByType)), m_minWetAngle(settings.connect_fill_wet_min_angle),
      m_dryCross(dryObstacles(group, regions, settings)),
      m_leakyCross(select(group, std::mem_fn(&Toolpath::isPerimeterInner))),
      m_innerPerimeters(m_leakyCross.group, kPointsPerLeaf, true),
      m_wetCheck(select(group, [&](const Toolpath& path) {
          return path.isFillSolid() ||
                 (settings.cross_sparse_fill_leaky_move && path.isFillSparse());
      }))
{}

GetMoveTypeFunc::~GetMoveTypeFunc()
{
    TP_LOG("CONNECT", 2) << "Deleting GetMoveTypeFunc\n";
}

MoveType GetMoveTypeFunc::operator()(const ToolpathPoint& from, const ToolpathPoint& to,
                                     const ToolpathMetadata& fromMeta,
                                     const ToolpathMetadata& toMeta, bool useCache)
{
    if (fromMeta.polygonId != toMeta.polygonId)
        return MoveType::Dry;
    const ToolpathPoint start = quantized(from);
    const ToolpathPoint end = quantized(to);
    // Only moves without a barrier are stored, and the barriers stay as they are, so a stored move
    // needs no search for one.
    if (useCache) {
        if (const auto known = m_cache.find(keyOf(start, end)); known != m_cache.end())
            return known->second;
    }
    if (findBarrier(start, end))
        return MoveType::Dry;
    return classifyClearMove(from, to, fromMeta, toMeta, useCache);
}

std::optional<Barrier> GetMoveTypeFunc::findBarrier(const ToolpathPoint& start,
                                                    const ToolpathPoint& end) const
{
    const std::optional<IndexedSegment> crossed = findCrossed(m_dryCross.index, start, end);
    if (!crossed)
        return std::nullopt;
    return Barrier{&m_dryCross.group[crossed->toolpath], crossed->segment};
}

// A segment that crosses the move either way touches it, so the search of the move there offers
// every segment that the search of the move back would find.
std::pair<std::optional<Barrier>, std::optional<Barrier>>
GetMoveTypeFunc::findBarriers(const ToolpathPoint& start, const ToolpathPoint& end) const
{
    std::optional<Barrier> there, back;
    const auto barrierOf = [&](const IndexedSegment& segment) {
        return Barrier{&m_dryCross.group[segment.toolpath], segment.segment};
    };
    m_dryCross.index.findTouching({start, end}, [&](const IndexedSegment& other) {
        const ToolpathPoint from = other.from(), to = other.to();
        if (!mayCross({start, end}, {from, to}))
            return false;
        if (!there && lineSegmentsIntersectFast2D(start, end, from, to))
            there = barrierOf(other);
        if (!back && lineSegmentsIntersectFast2D(end, start, from, to))
            back = barrierOf(other);
        return there && back;
    });
    return {there, back};
}

MoveType GetMoveTypeFunc::classifyClearMove(const ToolpathPoint& from, const ToolpathPoint& to,
                                            const ToolpathMetadata& fromMeta,
                                            const ToolpathMetadata& toMeta, bool useCache)
{
    const ToolpathPoint start = quantized(from);
    const ToolpathPoint end = quantized(to);
    const Move move = keyOf(start, end);
    if (useCache) {
        if (const auto known = m_cache.find(move); known != m_cache.end())
            return known->second;
    }

    const MoveType type = joinsLikeFills(fromMeta, toMeta) && mayExtrude(start, end)
                              ? MoveType::Wet
                              : MoveType::Leaky;
    if (m_cache.size() < kMaxCachedMoves)
        m_cache.try_emplace(move, type);
    return type;
}

bool GetMoveTypeFunc::mayExtrude(const ToolpathPoint& start, const ToolpathPoint& end) const
{
    const auto isMetSharply = [&](const IndexedSegment& other) {
        return meetSharply({start, end}, {other.from(), other.to()}, m_minWetAngle);
    };
    const auto isFillTouched = [&](const IndexedSegment& other) {
        return m_dryCross.group[other.toolpath].metadata.fillType != FillType::None &&
               touch({start, end}, {other.from(), other.to()});
    };
    const auto isCornerPassed = [&](const IndexedSegment& other) {
        return passesCorner({start, end}, {other.from(), other.to()});
    };
    // Reaching a step further, so that single precision misses no corner.
    const SegmentProbe nearMove(start, end, float(2 * kGridStep));
    return !findCrossed(m_leakyCross.index, start, end) &&
           !m_wetCheck.index.findTouching({start, end}, isMetSharply) &&
           !m_dryCross.index.findTouching({start, end}, isFillTouched) &&
           !m_innerPerimeters.findTouching(nearMove, isCornerPassed);
}

void GetMoveTypeFunc::appendToLeakyCross(ToolpathGroup group)
{
    for (const Toolpath& path : group) {
        if (path.size() >= 2)
            m_cache.erase(keyOf(quantized(path[0]), quantized(path[1])));
    }
    m_leakyCross.index.append(std::move(group));
}
