/*
 * Tests the path from float loops to Clipper's integer paths and back to regions, each an outer
 * loop followed by its holes. Clips and offsets of plain squares are checked by area. Collation is
 * checked loop by loop against two slower references: clipping pairs of loops, and walking the
 * tree that Clipper builds itself. The random rounds use fixed seeds, so they repeat on the same
 * standard library.
 */
#include "Support/ToolpathFixtures.h"
#include "Toolpath/Geometry/ClipperPaths.h"
#include "Toolpath/Geometry/Collation.h"

#include <gmock/gmock.h>

#include <limits>
#include <random>

using namespace zoTLP;
using namespace fixtures;

namespace {

// A right angle needs about 1.41, so squares stay squares when offset and their areas can be
// worked out from the side lengths.
constexpr double kMiterLimit = 2;

// The collation as its definition has it: two clips for every pair of hole and outer loop.
std::vector<Region> collateByClipping(const ToolpathGroup& group)
{
    // Gives what is left of a once b is taken away, in squared Clipper units. Holes in the result
    // wind the other way and have a negative area, so the sum is the net area.
    const auto areaLeft = [](const Toolpath& a, const Toolpath& b) {
        double sum = 0;
        for (const auto& path :
             clipUncollated(a, b, ToolpathClipType::Difference, ToolpathFillType::NonZero,
                            ToolpathFillType::NonZero, false))
            sum += ClipperLib::Area(path);
        return sum;
    };
    std::vector<Region> regions;
    for (const Toolpath& loop : group) {
        if (!loop.isHole())
            regions.emplace_back(loop);
    }
    for (const Toolpath& hole : group) {
        // The pointer stays valid because regions no longer grows here; only the loops within a
        // region do.
        Region* best = nullptr;
        double bestArea = std::numeric_limits<double>::infinity();
        for (Region& candidate : regions) {
            const Toolpath& outer = candidate.toolpaths[0];
            // A hole belongs to an outer loop of the same extruder that covers it, with nothing
            // left over. Among several, the one with the least area around the hole wins, which is
            // the innermost; on a tie the first stays. An outer loop fails the isHole test and
            // gets no owner, and a hole that nothing covers is dropped.
            if (hole.isHole() && outer.metadata.extruder == hole.metadata.extruder &&
                areaLeft(hole, outer) < 1e-6 && areaLeft(outer, hole) < bestArea) {
                bestArea = areaLeft(outer, hole);
                best = &candidate;
            }
        }
        if (best)
            best->toolpaths.push_back(hole);
    }
    return regions;
}

// The regions that Clipper's own tree of the results gives, parents first.
std::vector<Region> regionsOfClippersTree(ClipperLib::PolyTree& tree, ToolpathSpan source)
{
    ClipperLib::Paths paths;
    // The walk reaches a node before its children. Clipper leaves out the closing point of a
    // contour, so the first point is repeated, which changes the tree passed in.
    for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        node->Contour.push_back(node->Contour.front());
        paths.push_back(node->Contour);
    }
    ToolpathGroup group;
    // Group and paths hold the same loops in the same order, and collate is given both.
    addClipperPathsToToolpaths(paths, group);
    inheritMetadata(group, source);
    return collate(std::move(group), paths, LoopSource::Clipper);
}

void expectSameRegions(const std::vector<Region>& actual, const std::vector<Region>& expected)
{
    // The assertion leaves only this helper, not the calling test, but it keeps the loop from
    // reading past the shorter list. Order matters, both of the regions and of their loops; the
    // layer is not compared.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].toolpaths, expected[i].toolpaths) << "region " << i;
}

} // namespace

TEST(RegionGeometry, CoordinatesAreRoundedToSixDecimalsAndLoopsOrientedByTheirFlag)
{
    // One unit of length is 2^23 Clipper units. 0.3 gives 2516582.4, of which the fraction goes.
    // 0.12345678 is first rounded to 0.123457, which gives 1035632; unrounded it would come out
    // near 1035630.5.
    EXPECT_EQ(toClipperUnits(1.0f), 8388608);
    EXPECT_EQ(toClipperUnits(-2.5f), -20971520);
    EXPECT_EQ(toClipperUnits(0.3f), 2516582);
    EXPECT_EQ(toClipperUnits(0.12345678f), 1035632);
    EXPECT_EQ(toClipperUnits(-0.12345678f), -1035632);

    ToolpathGroup loops{rectangle(0, 0, 1, 1), rectangle(0, 0, 1, 1)};
    // One loop runs backwards but is flagged as outer, the other runs forwards but is flagged as a
    // hole. The flag has to win over the order of the points.
    loops[0].reverse();
    loops[1].metadata.hole = true;
    ClipperLib::Paths paths;
    addToolpathsToClipperPaths(loops, paths);
    EXPECT_TRUE(ClipperLib::Orientation(paths[0]));
    EXPECT_FALSE(ClipperLib::Orientation(paths[1]));
}

TEST(RegionGeometry, ASquareLessAHoleKeepsItsMetadataThroughClipAndInset)
{
    Region square = region(7, rectangle(0, 0, 10, 10));
    square.toolpaths[0].metadata.extruder = 1;

    const auto frame = clip(square, rectangle(3, 3, 7, 7), ToolpathClipType::Difference);
    ASSERT_EQ(frame.size(), 1u);
    // 10 x 10 less 4 x 4.
    EXPECT_NEAR(area(frame), 84, 1e-4);

    const auto inset = offset(frame[0], -1, kMiterLimit);
    ASSERT_EQ(inset.size(), 1u);
    ASSERT_EQ(inset[0].toolpaths.size(), 2u);
    // The outer side shrinks from 10 to 8 while the hole's grows from 4 to 6: 64 - 36 = 28.
    EXPECT_NEAR(area(inset), 28, 1e-4);
    EXPECT_EQ(inset[0].layer, 7);
    EXPECT_EQ(inset[0].toolpaths[0].metadata, square.toolpaths[0].metadata);
    EXPECT_TRUE(inset[0].toolpaths[1].isHole());
    EXPECT_TRUE(inset[0].toolpaths[1].closed());
    // At 2 the outer side would be 6 and the hole's 8, so the hole swallows the frame and nothing
    // is left.
    EXPECT_TRUE(offset(frame[0], -2, kMiterLimit).empty());
}

TEST(RegionGeometry, EachClipTypeGivesItsArea)
{
    // The squares have areas 4 and 9 and share 1: the union is 12, xor 11 and the difference 3. A
    // value outside the enumeration, here 7, acts as an intersection.
    const std::pair<ToolpathClipType, double> cases[] = {{ToolpathClipType::Intersection, 1},
                                                         {ToolpathClipType::Union, 12},
                                                         {ToolpathClipType::Xor, 11},
                                                         {ToolpathClipType::Difference, 3},
                                                         {ToolpathClipType(7), 1}};
    for (const auto& [type, expected] : cases)
        EXPECT_NEAR(area(clip(rectangle(0, 0, 2, 2), rectangle(1, 1, 4, 4), type)), expected, 1e-5);

    // With nothing to clip, only the kinds that keep the other operand give anything.
    const std::pair<ToolpathClipType, double> ofNothing[] = {{ToolpathClipType::Intersection, 0},
                                                             {ToolpathClipType::Union, 9},
                                                             {ToolpathClipType::Xor, 9},
                                                             {ToolpathClipType::Difference, 0},
                                                             {ToolpathClipType(7), 0}};
    for (const auto& [type, expected] : ofNothing) {
        EXPECT_NEAR(area(clip(ToolpathGroup(), rectangle(1, 1, 4, 4), type)), expected, 1e-5);
        EXPECT_TRUE(clip(ToolpathGroup(), ToolpathGroup(), type).empty());
    }
    EXPECT_TRUE(offset(ToolpathGroup(), 1, kMiterLimit).empty());

    // Both loops lie in one operand, so the fill type decides about the overlap. Non-zero, the
    // default, counts it once; even-odd leaves it out, since it is covered twice: 4 + 9 - 2 = 11.
    const ToolpathGroup overlapping{rectangle(0, 0, 2, 2), rectangle(1, 1, 4, 4)};
    EXPECT_NEAR(area(clip(overlapping, {}, ToolpathClipType::Union)), 12, 1e-5);
    EXPECT_NEAR(area(clip(overlapping, {}, ToolpathClipType::Union, ToolpathFillType::EvenOdd)), 11,
                1e-5);
}

TEST(RegionGeometry, ALineIsCutIntoOpenPieces)
{
    const Region frame = region(0, rectangle(0, 0, 10, 10), {rectangle(3, 3, 7, 7)});
    // At y = 4 the line crosses the opening, so it is kept from x = 0 to 3 and from 7 to 10. Two
    // points in a piece show that it was not closed into a loop.
    const auto pieces = clip(Toolpath{{-1, 4}, {11, 4}}, frame, ToolpathClipType::Intersection);
    ASSERT_EQ(pieces.size(), 2u);
    for (const Region& piece : pieces) {
        ASSERT_EQ(piece.toolpaths.size(), 1u);
        EXPECT_EQ(piece.toolpaths[0].size(), 2u);
        EXPECT_NEAR(piece.toolpaths[0].calculateLength(), 3, 1e-5);
    }
}

TEST(RegionGeometry, AClipBeyondClippersRangeIsReportedAndEmpty)
{
    // Capturing has to start before the clip, which prints its report as it runs. 1e12 becomes
    // about 8.4e18 units, which still fits 64 bits but exceeds the 4.6e18 or so that Clipper
    // accepts, so it throws.
    testing::internal::CaptureStdout();
    const auto result = clip(rectangle(0, 0, 1e12f, 1), {}, ToolpathClipType::Union);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("Clipper exception: "));
    EXPECT_TRUE(result.empty());
}

TEST(RegionGeometry, SuccessiveOffsetsAreNumberedFromOuterToInner)
{
    std::vector<Region> innermost;
    // The offsets add up, each starting from the ring before: the side goes from 10 to 9, 7 and 5.
    // The last ring carries kInnerPerimeter in place of its number.
    const auto rings = offsetMult(rectangle(0, 0, 10, 10), {-0.5, -1, -1}, kMiterLimit, &innermost);
    ASSERT_EQ(rings.size(), 3u);
    const std::pair<int, double> expected[] = {{0, 81}, {1, 49}, {kInnerPerimeter, 25}};
    for (std::size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(rings[i].toolpaths[0].metadata.perimeterIndex, expected[i].first);
        EXPECT_NEAR(area(rings[i]), expected[i].second, 1e-4);
    }
    EXPECT_NEAR(area(innermost), 25, 1e-4);

    // Without offsets there are no rings, and the innermost area is the outline itself. The 25
    // from the call before must be gone, or the sum would be 125.
    EXPECT_TRUE(offsetMult(rectangle(0, 0, 10, 10), {}, kMiterLimit, &innermost).empty());
    EXPECT_NEAR(area(innermost), 100, 1e-4);
}

TEST(RegionGeometry, ChainsOfSeveralOutlinesGiveTheRingsStepByStep)
{
    ToolpathGroup outlines;
    outlines.push_back(rectangle(0, 0, 10, 10));
    outlines.push_back(rectangle(20, 0, 26, 6));
    const std::vector<OffsetChain> chains = offsetChains(outlines, {-0.5, -1}, kMiterLimit);
    ASSERT_EQ(chains.size(), 2u);
    // Chains go by outline and steps by offset: the second outline, 6 wide, shrinks to 5 and then
    // to 3.
    EXPECT_NEAR(area(chains[1].steps[1].at(0)), 9, 1e-4);

    std::vector<Region> innermost;
    const std::vector<Region> rings = ringsOf(chains, &innermost);
    ASSERT_EQ(rings.size(), 4u);
    // The first step of both outlines comes before the second step of either. The innermost area
    // takes the last step of both, 49 + 9 = 58.
    const double areas[] = {81, 25, 49, 9};
    for (std::size_t i = 0; i < rings.size(); ++i)
        EXPECT_NEAR(area(rings[i]), areas[i], 1e-4) << i;
    EXPECT_NEAR(area(innermost), 58, 1e-4);
}

TEST(RegionGeometry, CollationAgreesWithClippingEveryPair)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> place(-4, 4), size(0.1, 1);
    for (int round = 0; round < 10; ++round) {
        ToolpathGroup loose;
        for (int i = 0; i < 30; ++i) {
            // Two loops in three are holes, with radii from 0.1 to 1 against 0.5 to 5 for outer
            // loops. Some holes can thus lie in several outer loops, some in none, and every
            // seventh loop has the other extruder, which must keep it apart.
            const bool hole = i % 3 != 0;
            const double x = place(random), y = place(random);
            const Toolpath loop = circle(x, y, size(random) * (hole ? 1 : 5), 3 + i % 9);
            loose.push_back(hole ? asHole(loop) : loop);
            loose.getLastToolpath().metadata.extruder = i % 7 == 0;
        }
        expectSameRegions(collatePolysWithClipper(loose), collateByClipping(loose));
    }
}

TEST(RegionGeometry, HolesOfNestedIslandsGoToTheirOwnIsland)
{
    ToolpathGroup target;
    for (int ring = 1; ring <= 8; ++ring) {
        target.push_back(circle(0, 0, ring));
        target.push_back(circle(20, 0, ring));
    }
    // It lies in the box of a smaller ring than the one that holds it.
    target.push_back(circle(3.9, 3.9, 0.05));

    const auto regions = clip(target, {}, ToolpathClipType::Union, ToolpathFillType::EvenOdd);
    // Even-odd fills every other ring, so at both places rings 8, 6, 4 and 2 become outer loops
    // and the rest holes, the small circle among them.
    EXPECT_EQ(regions.size(), 8u);
    EXPECT_EQ(ToolpathGroup(regions).size(), target.size());
    expectSameRegions(regions, collateByClipping(ToolpathGroup(regions)));
}

// Frames that overlap at random, with islands in their openings and holes in some of the islands.
TEST(RegionGeometry, RegionsComeInTheOrderOfClippersTree)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(0, 30), size(1, 4);
    for (int round = 0; round < 6; ++round) {
        ToolpathGroup frames;
        for (int i = 0; i < 40; ++i) {
            const double x = place(random), y = place(random), r = size(random);
            frames.push_back(circle(x, y, r, 5 + i % 7));
            frames.push_back(asHole(circle(x, y, 0.8 * r, 4 + i % 5)));
            frames.push_back(circle(x, y, 0.5 * r, 3 + i % 4));
            if (i % 2)
                frames.push_back(asHole(circle(x, y, 0.3 * r, 6)));
        }
        frames.layer = round;
        ClipperLib::Paths paths;
        addToolpathsToClipperPaths(frames, paths);

        // The reference calls Clipper directly on the same converted paths, so a mismatch points
        // to the order or grouping of the loops rather than to their points.
        ClipperLib::Clipper clipper;
        clipper.AddPaths(paths, ClipperLib::ptSubject, true);
        ClipperLib::PolyTree united;
        clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero);
        expectSameRegions(clip(frames, {}, ToolpathClipType::Union, ToolpathFillType::NonZero),
                          regionsOfClippersTree(united, frames));

        const double deltas[] = {-0.4, -0.05, 0.3};
        for (const double delta : deltas) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", offset by " << delta);
            ClipperLib::ClipperOffset offsetter(kMiterLimit);
            offsetter.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            ClipperLib::PolyTree offsets;
            // Narrowed to float and cut to whole units: -0.05 becomes -419430. Another rounding
            // could shift the points by a unit, and the regions are compared exactly.
            offsetter.Execute(offsets, std::trunc(float(delta) * kClipperUnitsPerCm));
            expectSameRegions(offset(frames, delta, kMiterLimit),
                              regionsOfClippersTree(offsets, frames));
        }
    }
}
