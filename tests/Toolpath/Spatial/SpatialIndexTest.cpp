/*
 * Checks a quadtree over toolpath points, and the segment index that answers crossing queries,
 * mostly by comparing them with simpler ways to the same answer. The quadtree tests read the tree
 * through the point numbers in the leaves that a box query reaches. The index tests set hits
 * against a scan over the whole group, the order of offered segments against a recursive descent,
 * and lists built with threads against lists built without. The random generators have fixed
 * seeds, so the lower bounds on counts are there to show that a comparison had enough material.
 */
#include "Toolpath/Spatial/SpatialIndex.h"

#include "Support/LatticePaths.h"
#include "Support/ToolpathFixtures.h"
#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

#include <gmock/gmock.h>

#include <random>

using namespace zoTLP;
using fixtures::lines;
using fixtures::scribbles;
using testing::ElementsAre;

namespace {

const BoundingBox kBox(ToolpathPoint(0, 0), ToolpathPoint(4, 4));

// Has the shape that doesIntersectCustom calls: two toolpaths, each with the indices of a
// segment's two ends. It applies the same segment test as the brute-force scan, so a difference in
// the answer points at which segments were offered.
bool cross(const Toolpath& a, size_t i, size_t j, const Toolpath& b, size_t k, size_t l)
{
    return lineSegmentsIntersectFast2D(a[i], a[j], b[k], b[l]);
}

// Points are numbered through the group, toolpath after toolpath, so point 3 of a group with three
// points in its first toolpath is the first point of its second. A leaf that is reached but empty
// still adds an empty vector.
std::vector<std::vector<int>> pointsByLeaf(const Quadtree& tree, const BoundingBox& query)
{
    std::vector<std::vector<int>> leaves;
    for (QuadtreeIntersectIt it(tree, query); it.valid(); it.next())
        leaves.emplace_back(tree.pointOrder().begin() + it.get().node->begin,
                            tree.pointOrder().begin() + it.get().node->end);
    return leaves;
}

// What a query offers, found the plain way: down from the root through every quadrant that the
// probe may touch, in the order in which a segment of its direction meets them.
void offerBelow(const QuadtreeIterator& at, const QuadtreeToolpaths& leaves,
                const SegmentProbe& probe, std::vector<std::array<int, 2>>& offered)
{
    if (at.node->isLeaf()) {
        const SegmentIndexMgr& list = leaves.nodeSegments[at.node->leafNumber];
        for (size_t i = 0; i < list.size(); ++i) {
            if (probe.mayTouchSegment(list[i].x0, list[i].y0, list[i].x1, list[i].y1))
                offered.push_back({list[i].toolpath, list[i].segment});
        }
        return;
    }
    for (int step = 0; step < 4; ++step) {
        // descend moves the iterator in place, so each quadrant starts from a fresh copy of the
        // parent.
        QuadtreeIterator child = at;
        // The exclusive or puts the probe's first quadrant at step 0 and the diagonally opposite
        // one at step 3. With a first quadrant of 1, the order is 1, 0, 3, 2.
        child.descend(step ^ probe.firstQuadrant());
        const BoundingBox& box = child.box;
        if (probe.mayTouchBox(box.min.x, box.min.y, box.max.x, box.max.y))
            offerBelow(child, leaves, probe, offered);
    }
}

} // namespace

TEST(Quadtree, PartsPointsByQuadrantAndKeepsTheirOrder)
{
    const ToolpathGroup group{Toolpath{{3, 3}, {0, 0}, {2, 1}}, Toolpath{{2, 2}, {1, 1}}};
    // Five points exceed the limit of 2, so the root splits at (2, 2) into four leaves, and the
    // root level counts towards the depth. A coordinate on the middle goes to the upper side: (2,
    // 1) lands in the lower right and (2, 2) in the upper right.
    const Quadtree tree(group, 5, kBox, 2);
    using Leaves = std::vector<std::vector<int>>;

    EXPECT_EQ(tree.depth(), 2);
    EXPECT_EQ(pointsByLeaf(tree, kBox), (Leaves{{1, 4}, {2}, {}, {0, 3}}));
    // A query that merely touches the box's edge at x = 4 still reaches the leaf there, while one
    // starting at 4.001 reaches none.
    EXPECT_EQ(pointsByLeaf(tree, {ToolpathPoint(4, 0), ToolpathPoint(5, 1)}), (Leaves{{2}}));
    EXPECT_EQ(pointsByLeaf(tree, {ToolpathPoint(4.001f, 0), ToolpathPoint(5, 1)}), Leaves{});
    // Five points at a limit of 5 are not too many, so the root itself is the leaf.
    EXPECT_EQ(pointsByLeaf(Quadtree(group, 5, kBox, 5), kBox), (Leaves{{0, 1, 2, 3, 4}}));
    EXPECT_EQ(tree.getVertex(3), hyLinear::Point2(2, 2));
    // Number 5 is one past the last point and yields the origin.
    EXPECT_EQ(tree.getVertex(5), hyLinear::Point2(0, 0));

    int order[4];
    // For this plane both left quadrants, 0 and 2, come before both right ones, 1 and 3.
    Quadtree::getNodeOrdering({1, 0, 0}, order);
    EXPECT_THAT(order, ElementsAre(0, 2, 1, 3));
}

TEST(Quadtree, StopsSplittingPointsThatShareAPosition)
{
    // No split can part points at one position, so the limit of 8 has to give way and one leaf
    // keeps all 100.
    for (const ToolpathPoint& at : {ToolpathPoint(0, 0), ToolpathPoint(1.7f, 3.1f)}) {
        const ToolpathGroup group{Toolpath(std::vector<ToolpathPoint>(100, at))};
        const Quadtree tree(group, 100, kBox, 8);
        EXPECT_THAT(pointsByLeaf(tree, {at, at}), testing::Contains(testing::SizeIs(100)));
        // A box without extent cannot be divided either, which leaves the root alone.
        EXPECT_EQ(Quadtree(group, 100, {at, at}, 8).depth(), 1);
    }
}

TEST(SpatialIndex, AgreesWithBruteForce)
{
    std::mt19937 random(1);
    ToolpathGroup all = scribbles(random, 150);
    // Kept apart from all, which grows below, so the index is built over a group that stays as it
    // is.
    const ToolpathGroup indexed = all;
    SpatialIndex index(indexed, 8, true);
    // Long late joins cross many cells of the grid that holds them, and long moves probe many.
    ToolpathGroup late = scribbles(random, 60);
    late.addToolpaths(lines(random, 40));
    late.push_back(Toolpath{{-40, 9}, {40, 11}});
    index.append(late);
    all.addToolpaths(late);

    int hits = 0;
    int misses = 0;
    ToolpathGroup queries = scribbles(random, 1500);
    queries.addToolpaths(lines(random, 600));
    for (const Toolpath& query : queries) {
        if (query.size() < 2)
            continue;
        const Toolpath move{query[0], query[1]};
        const bool expected = std::any_of(all.begin(), all.end(), [&](const Toolpath& other) {
            return lineSegmentsIntersectFast2D(move, other);
        });
        const auto isCrossed = [&](const IndexedSegment& other) {
            return lineSegmentsIntersectFast2D(move[0], move[1], other.from(), other.to());
        };
        // The two entry points hand over their candidates differently, one as toolpaths with
        // indices and one as an IndexedSegment, so both are held to the expected answer.
        EXPECT_EQ(index.doesIntersectCustom(move, 0, 1, cross), expected) << move;
        EXPECT_EQ(index.findTouching({move[0], move[1]}, isCrossed).has_value(), expected) << move;
        ++(expected ? hits : misses);
    }
    // Agreement would mean little if nearly every query hit or nearly every query missed.
    EXPECT_GT(std::min(hits, misses), 250);
}

TEST(SpatialIndex, OffersSegmentsInTheOrderOfADescentThroughEveryQuadrantTouched)
{
    std::mt19937 random(3);
    const ToolpathGroup group = scribbles(random, 400);
    const SpatialIndex index(group, 8, false);
    // Built from the same group, leaf size and box as the index, so that the descent walks
    // matching leaves.
    const Quadtree tree(group, int(SpatialIndex::getTotalPointCount(group)),
                        SpatialIndex::range2dToBoundingBox(extentOf(group)), 8);
    QuadtreeToolpaths leaves;
    computeQuadtreeToolpaths(group, tree, leaves, false);
    ASSERT_GE(tree.depth(), 5);

    // Short moves lie within one quadrant for several levels; long ones straddle the middle.
    ToolpathGroup queries = scribbles(random, 1000);
    queries.addToolpaths(lines(random, 200));
    size_t offeredCount = 0;
    for (const Toolpath& query : queries) {
        if (query.size() < 2)
            continue;
        const SegmentProbe probe(query[0], query[1]);
        std::vector<std::array<int, 2>> expected;
        offerBelow(tree.getRoot(), leaves, probe, expected);
        std::vector<std::array<int, 2>> offered;
        // Refusing every candidate keeps the search going to its end, so the callback sees the
        // whole offer and nothing is found.
        EXPECT_FALSE(index.findTouching(probe, [&](const IndexedSegment& segment) {
            offered.push_back({segment.toolpath, segment.segment});
            return false;
        }));
        EXPECT_EQ(offered, expected) << query;
        offeredCount += offered.size();
    }
    EXPECT_GT(offeredCount, 2000u);
}

TEST(SpatialIndex, ThreadsGiveTheSameLists)
{
    std::mt19937 random(2);
    const ToolpathGroup group = scribbles(random, 300);
    const Quadtree tree(group, int(SpatialIndex::getTotalPointCount(group)),
                        {ToolpathPoint(-15, -15), ToolpathPoint(15, 15)}, 16);
    const auto listsOf = [&](bool threaded) {
        QuadtreeToolpaths result;
        computeQuadtreeToolpaths(group, tree, result, threaded);
        std::vector<std::array<int, 3>> entries;
        for (int leaf = 0; leaf < tree.leafCount(); ++leaf) {
            const SegmentIndexMgr& list = result.nodeSegments[leaf];
            for (size_t i = 0; i < list.size(); ++i)
                entries.push_back({leaf, list[i].toolpath, list[i].segment});
        }
        return entries;
    };
    const auto entries = listsOf(true);
    EXPECT_EQ(entries, listsOf(false));
    // Sorted by leaf, then toolpath, then segment: the order within a leaf must not depend on
    // which thread finished first.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    // A toolpath of n points has n - 1 segments, so points less toolpaths counts the segments, and
    // each must be in at least one leaf. It can be in several, hence a lower bound.
    EXPECT_GE(entries.size(), SpatialIndex::getTotalPointCount(group) - group.size());
}

TEST(SpatialIndex, OffersAppendedSegmentsFirstAndOthersOncePerLeaf)
{
    // The second toolpath runs along the border between the two lower leaves.
    const ToolpathGroup group{Toolpath{{0, 4}}, Toolpath{{2, 0}, {2, 1}}, Toolpath{{4, 4}}};
    SpatialIndex index(group, 3, false);
    index.append({Toolpath{{9, 9}, {8, 8}}});

    std::vector<float> offered;
    const Toolpath point{{2.5f, 0.5f}, {2.5f, 0.5f}};
    EXPECT_FALSE(index.doesIntersectCustom(
        point, 0, 1, [&](const Toolpath&, size_t, size_t, const Toolpath& other, size_t k, size_t) {
            offered.push_back(other[k].x);
            return false;
        }));
    // The callback records where the offered segment starts: 9 is the appended toolpath, offered
    // although it lies far from the move, and the two 2s are the border segment, once from each
    // lower leaf.
    EXPECT_THAT(offered, ElementsAre(9, 2, 2));

    const ToolpathGroup nothing;
    // An empty group has no segment to offer, so the null callback is not reached.
    EXPECT_FALSE(SpatialIndex(nothing, 0, true).doesIntersectCustom(point, 0, 1, nullptr));
}

TEST(SpatialIndex, DerivesTheLeafSizeFromThePointCount)
{
    // A limit of 0 lets the index choose. The results fit the square root of the point count kept
    // between 8 and 256: about 3.2 is raised to 8, 100 points give 10, and about 264.6 is cut to
    // 256.
    for (const auto& [points, limit] : {std::pair(10, 8), {100, 10}, {70000, 256}}) {
        const ToolpathGroup group{fixtures::circle(0, 0, 5, points - 1)};
        EXPECT_EQ(SpatialIndex(group, 0, true).pointsPerLeaf(), limit);
    }
}
