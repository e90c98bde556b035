/*
 * Compares the cell index over a group's segments with a plain loop over all of them. For each
 * probe the loop yields two sets, the segments that pass the quick test and those truly within
 * reach, and what the index offers must lie between the two. Random paths cover the general case,
 * and hand-made ones cover flat, pointlike, empty and NaN groups and segments close to cell
 * borders.
 */
#include "Toolpath/Spatial/SegmentCells.h"

#include "Support/LatticePaths.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <set>

using namespace zoTLP;

namespace {

using Key = std::array<int, 2>; // toolpath and segment

ToolpathGroup lattice(std::mt19937& random, int walks, int straight)
{
    ToolpathGroup group = fixtures::scribbles(random, walks);
    group.addToolpaths(fixtures::lines(random, straight));
    return group;
}

// Collects all candidates by refusing each one, since findTouching() stops at the first that the
// callback accepts. The set keeps a segment once, however often it is offered.
std::set<Key> offered(const SegmentCells& cells, const SegmentProbe& probe)
{
    std::set<Key> keys;
    EXPECT_FALSE(cells.findTouching(probe, [&](const IndexedSegment& segment) {
        keys.insert({segment.toolpath, segment.segment});
        return false;
    }));
    return keys;
}

double distanceTo(const ToolpathPoint& point, const ToolpathPoint& a, const ToolpathPoint& b)
{
    // Widening to double before subtracting avoids the rounding of a float difference.
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double px = double(point.x) - a.x, py = double(point.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    // The nearest point is held to the segment's ends. For a = (0, 0), b = (10, 0) and the point
    // (13, 4), t is 1.3 and becomes 1, which leaves hypot(3, 4) = 5. A segment of no length takes
    // t = 0 and so measures to a.
    const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * dx, py - t * dy);
}

// The segments that pass the probe's quick test, and of those the ones within its reach.
std::array<std::set<Key>, 2> mayTouchAndTouch(const ToolpathGroup& group, const Toolpath& move)
{
    const SegmentProbe probe(move[0], move[1]);
    std::array<std::set<Key>, 2> keys;
    for (int path = 0; path < int(group.size()); ++path) {
        // Comparing i + 1 with the signed size skips paths of no or one point, where size() - 1
        // could wrap around.
        for (int i = 0; i + 1 < int(group[path].size()); ++i) {
            const IndexedSegment segment = IndexedSegment::of(group[path], path, i);
            if (!probe.mayTouchSegment(segment.x0, segment.y0, segment.x1, segment.y1))
                continue;
            keys[0].insert({path, i});
            const ToolpathPoint a = segment.from(), b = segment.to();
            // Two segments that do not cross are nearest at an end of one of them, so four
            // distances from end to segment are enough.
            const double apart =
                lineSegmentsIntersectFast2D(move[0], move[1], a, b)
                    ? 0
                    : std::min({distanceTo(a, move[0], move[1]), distanceTo(b, move[0], move[1]),
                                distanceTo(move[0], a, b), distanceTo(move[1], a, b)});
            if (apart <= SegmentProbe::kSlack)
                keys[1].insert({path, i});
        }
    }
    return keys;
}

// std::includes needs both ranges sorted alike, which the sets guarantee.
bool includes(const std::set<Key>& all, const std::set<Key>& some)
{
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

} // namespace

// Whatever lies within the probe's reach is offered, and nothing that fails its quick test: the
// cells only spare the test of segments that lie away from the probe.
TEST(SegmentCells, OffersWhatTheProbeMayTouch)
{
    // The engine's sequence for a given seed is fixed by the standard, so a failure can be
    // repeated.
    std::mt19937 random(5);
    const ToolpathGroup group = lattice(random, 300, 60);
    const SegmentCells cells(group);
    ToolpathGroup queries = lattice(random, 1500, 600);
    // Along and across the extent's edges, beyond it, and of no length.
    queries.push_back(Toolpath{{-10, -10}, {10, -10}});
    queries.push_back(Toolpath{{-30, 2}, {30, 2.0001f}});
    queries.push_back(Toolpath{{1, 1}, {1, 1}});
    queries.push_back(Toolpath{{40, 40}, {50, 45}});

    int hits = 0;
    int misses = 0;
    for (const Toolpath& query : queries) {
        if (query.size() < 2)
            continue;
        const Toolpath move{query[0], query[1]};
        const SegmentProbe probe(move[0], move[1]);
        const auto [mayTouch, touch] = mayTouchAndTouch(group, move);
        const std::set<Key> found = offered(cells, probe);
        // touch is the least that must be found and mayTouch the most that may be. Segments
        // between the two may be offered or not.
        EXPECT_TRUE(includes(found, touch) && includes(mayTouch, found)) << move;
        const bool crossed = std::any_of(group.begin(), group.end(), [&](const Toolpath& other) {
            return lineSegmentsIntersectFast2D(move, other);
        });
        const auto crosses = [&](const IndexedSegment& other) {
            return lineSegmentsIntersectFast2D(move[0], move[1], other.from(), other.to());
        };
        // The callback now makes the exact test, so the search must agree with the loop over whole
        // toolpaths on whether anything is crossed.
        EXPECT_EQ(cells.findTouching(probe, crosses).has_value(), crossed) << move;
        ++(crossed ? hits : misses);
    }
    // Both outcomes must be frequent, or the comparison above would say little about one of them.
    EXPECT_GT(std::min(hits, misses), 250);
}

TEST(SegmentCells, TakesGroupsWithoutAnAreaOrANumber)
{
    const float none = std::nanf("");
    // All points share x = 0, so the extent has a height but no width. The next group is a single
    // point, with neither.
    const ToolpathGroup flat{Toolpath{{0, 1}, {0, 3}}, Toolpath{{0, 4}, {0, 5}}};
    const ToolpathGroup dot{Toolpath{{2, 2}, {2, 2}}};
    const ToolpathGroup broken{Toolpath{{0, 0}, {1, 1}}, Toolpath{{none, 0}, {2, 2}}};
    for (const ToolpathGroup* group : {&flat, &dot, &broken}) {
        const SegmentCells cells(*group);
        std::size_t touched = 0;
        for (const Toolpath& query : {Toolpath{{-1, 2}, {1, 2}}, Toolpath{{-1, 4.5f}, {3, 4.5f}},
                                      Toolpath{{2, 1}, {2, 3}}, Toolpath{{0, 1}, {1, 0}}}) {
            const auto [mayTouch, touch] = mayTouchAndTouch(*group, query);
            const std::set<Key> found = offered(cells, SegmentProbe(query[0], query[1]));
            EXPECT_TRUE(includes(found, touch) && includes(mayTouch, found)) << query;
            touched += touch.size();
        }
        // Each group must be touched by at least one query, since the check on the sets also holds
        // when they are empty. The dot, for example, is met by the query from (2, 1) to (2, 3).
        EXPECT_GT(touched, 0u);
    }
    // The callback would accept anything, so an empty result means that nothing was offered.
    EXPECT_FALSE(SegmentCells(ToolpathGroup{})
                     .findTouching(SegmentProbe({0, 0}, {1, 1}),
                                   [](const IndexedSegment&) { return true; }));
}

// A short probe near the border of its cell still meets a segment that lies just beyond it.
TEST(SegmentCells, FindsNearMissesAcrossTheBordersOfCells)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0, 16);
    // Less than the slack, so each probe has its partner within reach.
    constexpr float kApart = 0.6f * SegmentProbe::kSlack;
    ToolpathGroup group;
    std::vector<Toolpath> probes;
    for (int i = 0; i < 50000; ++i) {
        const float x = place(random), y = place(random);
        // Even pairs run along x and are shifted in y, odd ones the other way round, so that
        // borders in both directions come between partners.
        const bool across = i % 2 == 1;
        const float alongX = across ? 0 : 0.01f, alongY = across ? 0.01f : 0;
        const float asideX = across ? kApart : 0, asideY = across ? 0 : kApart;
        group.push_back(Toolpath{{x, y}, {x + alongX, y + alongY}});
        probes.push_back(
            Toolpath{{x + asideX, y + asideY}, {x + asideX + alongX, y + asideY + alongY}});
    }
    const SegmentCells cells(group);
    int missed = 0;
    for (int i = 0; i < int(probes.size()); ++i) {
        const SegmentProbe probe(probes[i][0], probes[i][1]);
        // Only the partner with the same index counts, as other segments may happen to lie near
        // the probe too. Group and probes are filled in step, which makes the indices match.
        missed += !cells.findTouching(
            probe, [&](const IndexedSegment& segment) { return segment.toolpath == i; });
    }
    EXPECT_EQ(missed, 0);
}
