/*
 * Checks the geometry of points, paths and groups of paths with small cases whose results can be
 * worked out by hand. Most tests build paths from the corners of one unit square, call an
 * operation and compare the points with a literal list, so a failure prints the whole path. One
 * test instead runs many noisy loops from a seeded generator and checks properties, not exact
 * points. The tests share only constants and two helpers, so they can run in any order.
 */
#include "Support/ToolpathFixtures.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <random>
#include <sstream>

using namespace zoTLP;
using namespace fixtures;
using Points = std::vector<ToolpathPoint>;

namespace {

// Corners of the unit square in order round it: each side is 1 long and lies between neighbours in
// the list, with d leading back to a.
const ToolpathPoint a{0, 0}, b{1, 0}, c{1, 1}, d{0, 1};

double distanceToPath(const ToolpathPoint& point, const Toolpath& path)
{
    // A path with fewer than two points has no segment and stays infinitely far away, so it fails
    // a tolerance check instead of passing it.
    double nearest = INFINITY;
    for (std::size_t i = 1; i < path.size(); ++i)
        nearest = std::min(nearest, Toolpath::pointDeviation(point, path[i - 1], path[i]));
    return nearest;
}

template <class T>
std::string textOf(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

TEST(ToolpathPoint, InterpolatesOnlyWithinTheSegment)
{
    ToolpathPoint p;
    // The last argument is a distance, not a fraction: the segment is 5 long (3 in y, 4 in z), so
    // 2.5 lands halfway, at y 2.5 and z 3.
    p.interPoint({1, 1, 1}, {1, 4, 5}, 2.5f);
    EXPECT_EQ(p, ToolpathPoint(1, 2.5f, 3));
    // A segment without length still accepts distance 0 and yields its own point.
    p.interPoint(c, c, 0);
    EXPECT_EQ(p, c);
    EXPECT_THROW(p.interPoint(b, c, -0.1f), std::range_error);
    EXPECT_THROW(p.interPoint(b, c, 1.1f), std::range_error);
    // p held c before the two refused calls, so a call that throws resets the point.
    EXPECT_EQ(p, ToolpathPoint());
    // The points are exactly 0.5 apart, so the tolerance itself no longer counts as equal.
    EXPECT_FALSE(ToolpathPoint::comparePoints3D(a, {0.5f, 0}, 0.5));
}

TEST(Toolpath, TransformsMoveEveryPoint)
{
    Toolpath path{{2, 1, 3}, {1, 1, 0}};
    path.rotateXY(float(M_PI / 2), 1, 1);
    EXPECT_EQ(path.points, (Points{{1, 2, 3}, {1, 1, 0}}));
    // Factor 2 about the centre (1, 0, 1): z 3 becomes 1 + 2 * 2 = 5, and z 0 becomes 1 - 2 = -1.
    path.scale(2, 1, 0, 1);
    EXPECT_EQ(path.points, (Points{{1, 4, 5}, {1, 2, -1}}));
    path.constrain({0, 0, 0}, {3, 3, 3});
    EXPECT_EQ(path.points, (Points{{1, 3, 3}, {1, 2, 0}}));
    path.transform(hyLinear::AffineMatrix2().translate(1, -1));
    EXPECT_EQ(path.points, (Points{{2, 2, 3}, {2, 1, 0}}));

    Toolpath fine{{1.23456f, -1.23456f}};
    // Coordinates go down to the next 1/10000, also below zero: 1.23456 gives 1.2345, where
    // rounding to nearest would give 1.2346, and -1.23456 gives -1.2346.
    fine.roundCoords(10000);
    EXPECT_EQ(fine[0], ToolpathPoint(1.2345f, -1.2346f));
}

TEST(Toolpath, ShiftingALoopWrapsInBothDirections)
{
    // The closing point repeats the first, so this loop has a period of 3, not 4: 4 acts as 1, -7
    // as -1, and INT_MAX, which leaves 1 when divided by 3, as 1.
    const std::pair<int, Points> cases[] = {{1, {b, c, a, b}},
                                            {-1, {c, a, b, c}},
                                            {4, {b, c, a, b}},
                                            {-7, {c, a, b, c}},
                                            {INT_MAX, {b, c, a, b}}};
    for (const auto& [count, expected] : cases) {
        Toolpath loop{a, b, c, a};
        loop.shift(count);
        EXPECT_EQ(loop.points, expected) << count;
    }
    Toolpath single{b};
    single.shift(1);
    EXPECT_EQ(single.points, Points{b});
    EXPECT_THROW(Toolpath().shift(1), std::out_of_range);
}

TEST(Toolpath, RemovesOnlyTheNamedOrRepeatedPoints)
{
    Toolpath path{a, b, c, d, {5, 5}};
    // The indices may be unsorted and repeated, and they refer to positions before anything is
    // removed: 1 and 3 are b and d.
    path.removePoints({3, 1, 3});
    EXPECT_EQ(path.points, (Points{a, c, {5, 5}}));

    // The third point is 16e-6 from the first but only 8e-6 from its neighbour; the whole run
    // still shrinks to one point.
    Toolpath crowded{a, {8e-6f, 0}, {16e-6f, 0}, b, b};
    crowded.removeSpatialDuplicatePoints();
    EXPECT_EQ(crowded.points, (Points{a, b}));
}

TEST(Toolpath, MeasuresAreZeroWhereThereIsNothingToMeasure)
{
    // The segments are 5 and 2 long, 7 in all, and a bead of 0.5 by 0.25 along them has a volume
    // of 7 * 0.125 = 0.875.
    Toolpath path{{-1, 2, 1}, {2, 6, 1}, {2, 6, 3}};
    path.setPathBeadWidth(0.5f);
    path.setPathBeadHeight(0.25f);
    EXPECT_DOUBLE_EQ(path.calculateLength(), 7);
    EXPECT_DOUBLE_EQ(path.calculateVolume(), 0.875);
    EXPECT_DOUBLE_EQ(path.computeLength(1, 2), 2);
    EXPECT_THAT((std::vector{path.findXmin(), path.findXmax(), path.findYmin(), path.findYmax(),
                             path.findZmin(), path.findZmax()}),
                testing::ElementsAre(-1, 2, 2, 6, 1, 3));
    // Points 1 and 2 have the same x and y, so height is ignored and the tie goes to the lower
    // index.
    EXPECT_EQ(path.findNearestPoint2D({3, 6, 3}), 1u);

    // Index 3 is past the last point, and segment 2 would start at the last point; both measure 0
    // instead of throwing.
    EXPECT_EQ(path.computeLength(0, 3), 0);
    EXPECT_EQ(path.calculateSegVolume(2), 0);
    EXPECT_EQ(Toolpath().calculateLength(), 0);
    EXPECT_EQ(Toolpath().findXmin(), 0);
}

TEST(Toolpath, MergesAtAnySharedEnd)
{
    // The four ways to share an end come first: the other path is reversed or not, and goes before
    // or after a, b, with the shared point kept once. In the last row no end meets, so merge
    // returns false and the path stays as it was.
    const std::pair<Points, Points> cases[] = {{{a, c, d}, {d, c, a, b}},
                                               {{d, c, b}, {a, b, c, d}},
                                               {{d, c, a}, {d, c, a, b}},
                                               {{b, c, d}, {a, b, c, d}},
                                               {{c, d}, {a, b}}};
    for (const auto& [other, expected] : cases) {
        Toolpath path{a, b};
        EXPECT_EQ(path.merge(Toolpath(other)), expected.size() > 2);
        EXPECT_EQ(path.points, expected);
    }

    Toolpath path{a, b};
    path.push_back(Toolpath{b, c});
    // c and d differ, so both points of {d, a} are appended; in the call before, the repeated b
    // was dropped.
    path.push_back(Toolpath{d, a});
    EXPECT_EQ(path.points, (Points{a, b, c, d, a}));
    EXPECT_THROW(path.push_back(Toolpath()), std::out_of_range);
}

TEST(Toolpath, PolylinesAreEqualInReverseAndLoopsFromAnyStart)
{
    EXPECT_EQ((Toolpath{a, b, c}), (Toolpath{c, b, a}));
    const Toolpath loop{a, b, c, a};
    EXPECT_TRUE(loop.isEqualToRotated({b, c, a, b}, 1e-6, true));
    // The same corners in the opposite direction are a different loop, although an open path
    // equals its reverse.
    EXPECT_FALSE(loop.isEqualToRotated({a, c, b, a}, 1e-6, true));
    EXPECT_FALSE(loop.isEqualToRotated({a, b, c, d}, 1e-6, true));
    EXPECT_FALSE(loop == asHole(loop));

    Toolpath other = loop;
    other.metadata.regionId = 3;
    EXPECT_TRUE(loop.isEqualTo(other, 1e-6, false));
    EXPECT_FALSE(loop.isEqualTo(other, 1e-6, true));
}

TEST(Toolpath, ACutDividesTheLengthEvenOnSlopedSegments)
{
    // The segments are 2, 3 and 5 long, 10 in all. The bead's cross-section is 0.25, so the volume
    // up to a place is its length divided by 4, and all four lookups below name the same place.
    Toolpath path{{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {5, 0, 7}};
    path.metadata.regionId = 4;
    path.setPathBeadWidth(0.5f);
    path.setPathBeadHeight(0.5f);
    for (double length : {0.0, 0.5, 2.0, 3.0, 9.0, 10.0}) {
        for (const Toolpath::location place :
             {path.locationAtLengthFromFront(length), path.locationAtLengthFromBack(10 - length),
              path.locationAtVolumeFromFront(length / 4),
              path.locationAtVolumeFromBack((10 - length) / 4)}) {
            const Toolpath front = path.splitFrontAtLocation(place);
            const Toolpath back = path.splitBackAtLocation(place);
            EXPECT_NEAR(front.calculateLength(), length, 1e-5);
            EXPECT_NEAR(back.calculateLength(), 10 - length, 1e-5);
            // A cut at either end leaves an empty path on that side, not one with a single point.
            EXPECT_EQ(front.empty(), length == 0);
            EXPECT_EQ(back.empty(), length == 10);
            EXPECT_EQ(back.metadata, path.metadata);
        }
    }
}

TEST(Toolpath, SubdividesLongSegmentsEvenly)
{
    Toolpath path{a, b, {1, 3}};
    path.subdivide(0);
    EXPECT_EQ(path.size(), 3u);
    // The side of length 1 is within the limit and stays whole; 3 / 1.2 = 2.5 is rounded up to
    // three equal pieces.
    path.subdivide(1.2);
    EXPECT_EQ(path.points, (Points{a, b, {1, 1}, {1, 2}, {1, 3}}));
}

TEST(Toolpath, ASimplifiedLoopStartsAtItsSharpestCorner)
{
    // In the first row the midpoint goes and the loop starts at c; in the second, with four equal
    // corners, it keeps its start. The third path is open, so its ends stay and only the point
    // 0.05 off the line goes. The last loop has no extent and comes back unchanged.
    const std::pair<Points, Points> cases[] = {
        {{a, {0.5f, 0}, b, c, d, a}, {c, d, a, b, c}},
        {{a, b, c, d, a}, {a, b, c, d, a}},
        {{a, {0.5f, 0.05f}, b, c}, {a, b, c}},
        {{b, b, b, b, b}, {b, b, b, b, b}},
    };
    for (const auto& [points, expected] : cases) {
        EXPECT_EQ(Toolpath(points).downsample(0.1f).points, expected);
        EXPECT_EQ(Toolpath(points).downsample(0).points, points);
    }
}

TEST(Toolpath, ASimplifiedLoopStaysWithinToleranceAndGoesRoundOnce)
{
    constexpr float kTolerance = 0.02f;
    std::mt19937 random(1);
    std::uniform_real_distribution<float> noise(-0.002f, 0.002f);
    for (int round = 0; round < 500; ++round) {
        Toolpath loop = circle(0, 0, 0.1, 20);
        // Opened before the noise is added and closed after it; otherwise the first and last
        // points would move apart and the loop would no longer be closed.
        loop.unclose();
        for (ToolpathPoint& point : loop.points)
            point.translate(noise(random), noise(random), 0);
        loop.close();

        const Toolpath simple = loop.downsample(kTolerance);
        ASSERT_TRUE(simple.closed());
        ASSERT_LT(simple.size(), loop.size());
        // Cutting corners can only shorten a loop, so a greater length would mean that the result
        // doubles back or goes round again.
        ASSERT_LE(simple.calculateLength(), loop.calculateLength());
        for (const ToolpathPoint& point : loop.points)
            ASSERT_LE(distanceToPath(point, simple), kTolerance + 1e-6);
    }
}

TEST(Toolpath, ItsKindShowsInColourAndLogText)
{
    Toolpath path{a, {1.5f, 2, 3}};
    EXPECT_EQ(path.computeDisplayColor(), hyUtil::Color::green);
    EXPECT_FALSE(path.isExtruding());

    path.metadata.layer = 3;
    path.metadata.polygonId = 7;
    path.metadata.perimeterIndex = kInnerPerimeter;
    path.metadata.regionType = RegionType::Top;
    path.metadata.support = true;
    EXPECT_EQ(textOf(path), "[l=3,p=7,e=0; r=-1,pe=-1] solid-region top support perim-inner "
                            "{0,0,0},{1.5,2,3}");
    EXPECT_EQ(path.computeDisplayColor(), (hyUtil::Color{0, 0, 0.7f}));
    EXPECT_TRUE(path.isExtruding());

    path.metadata.regionType = RegionType::Bridge;
    EXPECT_EQ(path.computeDisplayColor(), (hyUtil::Color{0.7f, 0, 0}));
    // The line type outranks the region: the bridge setting is still there, but the path now has
    // the travel colour and does not extrude.
    path.metadata.linetype = ToolpathLinetype::RapidDry;
    EXPECT_EQ(path.computeDisplayColor(), (hyUtil::Color{0.7f, 0.7f, 0}));
    EXPECT_FALSE(path.isExtruding());
    // The group prints layer -1 although its path is on layer 3.
    EXPECT_EQ(textOf(ToolpathGroup{path}), "[[-1]]     " + textOf(path) + "\n");
}

TEST(ToolpathGroup, TakesItsLayerFromRegionsOnly)
{
    const ToolpathGroup fromRegions(prism(3, rectangle(0, 0, 1, 1)));
    EXPECT_EQ(fromRegions.size(), 3u);
    EXPECT_EQ(fromRegions.layer, 2);

    // Groups pass on their toolpaths but not their layer, whereas the region further down does
    // take the layer of a group added to it.
    ToolpathGroup twice(std::vector<ToolpathGroup>(2, fromRegions));
    twice.addToolpaths(fromRegions);
    EXPECT_EQ(twice.size(), 9u);
    EXPECT_EQ(twice.layer, -1);

    Region single(fromRegions[1]);
    EXPECT_EQ(single.layer, -1);
    single.addToolpaths(fromRegions);
    EXPECT_EQ(single.layer, 2);
    EXPECT_EQ(single.toolpaths.size(), 4u);
}

TEST(ToolpathGroup, JoinsPathsOnlyWhereTheyMeet)
{
    ToolpathGroup group;
    group.addPoints({{a, b}, {b, c}});
    EXPECT_EQ(group.concatenate().points, (Points{a, b, c}));

    group.addPoints({{d, a}});
    // The new path starts at d while the one before it ends at c, so there is no single path to
    // make.
    EXPECT_THROW(group.concatenate(), std::logic_error);
    // Both the order and the direction of the paths flip: {d, a} comes first as {a, d}, and the
    // run from a to c now reads c, b, a.
    group.reverse();
    const ToolpathGroup joined = group.joinAdjacent();
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0].points, (Points{a, d}));
    EXPECT_EQ(joined[1].points, (Points{c, b, a}));
    EXPECT_EQ(joined.findLongestToolpathIndex(), 1u);
    EXPECT_FLOAT_EQ(joined.calculateLength(), 3);
}

TEST(ToolpathGroup, HasOneHeightOnlyWhenAllPointsAgree)
{
    ToolpathGroup group;
    EXPECT_TRUE(std::isnan(group.getZ(0.01f)));
    EXPECT_EQ(group.findZmax(), INFINITY);

    group.addPoints({{a, b}, {c, d}});
    group.setAllZ(0.2f);
    EXPECT_EQ(group.getZ(0.01f), 0.2f);
    // One point of four now differs by more than the tolerance, so there is no common height, but
    // the consensus is still that of the other three.
    group[1][1].z = 0.25f;
    EXPECT_TRUE(std::isnan(group.getZ(0.01f)));
    EXPECT_EQ(group.findConsensusZ(), 0.2f);
    EXPECT_EQ(group.findZmax(), 0.25f);
}
