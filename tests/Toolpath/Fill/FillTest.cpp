/*
 * Checks fill patterns by measuring the lines they give: their total length against the area,
 * their positions against the grid and their direction against the angle. filled() has a Fill lay
 * its pattern over a range and cut it to a boundary, while isInside() and lengthInside() work out
 * the same cut by brute force, as an independent answer to compare with. The last two tests turn
 * to cutting a polyline at given parameters and to createFill(), which picks the pattern from the
 * settings and marks the lines. The tests share no state but the constant kBed.
 */
#include "Support/ToolpathFixtures.h"
#include "Toolpath/Fill/ConcentricFill.h"
#include "Toolpath/Fill/CreateFill.h"
#include "Toolpath/Fill/HoneycombFill.h"
#include "Toolpath/Fill/PatternFill.h"
#include "Toolpath/Fill/RectilinearFill.h"
#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/RegionGeometry.h"

#include <gtest/gtest.h>

#include <set>

using namespace fixtures;
using namespace zoTLP;

namespace {

// Grids laid over this range start at -11 on both axes: 5 % of its size of 20, which is 1, beyond
// the corner. Expected values below rely on that.
const hyLinear::Range2d kBed({-10, -10}, {10, 10});

ToolpathGroup filled(const Fill& fill, ToolpathSpan boundary, const hyLinear::Range2d& range = kBed)
{
    ToolpathGroup lines;
    fill.generate(lines, boundary, range);
    return lines;
}

// Even-odd rule: each edge that passes to the right of the point flips the answer, so holes need
// no special care. Loops must repeat their first point at the end, or the closing edge is missed.
bool isInside(const hyLinear::Point2& point, ToolpathSpan area)
{
    bool inside = false;
    for (const Toolpath& loop : area) {
        for (size_t i = 1; i < loop.size(); ++i) {
            const hyLinear::Point2 a = loop.getPoint2D(i - 1), b = loop.getPoint2D(i);
            // Counts one end of an edge but not the other, so a corner at the height of the point
            // is not counted twice. A level edge fails the test, which also keeps the division
            // below from dividing by zero.
            if ((a.y > point.y) != (b.y > point.y))
                inside ^= point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y);
        }
    }
    return inside;
}

// Cuts each segment at the line of every edge, and adds up the bits whose middle is inside.
double lengthInside(const ToolpathGroup& lines, ToolpathSpan area)
{
    double length = 0;
    for (const Toolpath& line : lines) {
        for (size_t i = 1; i < line.size(); ++i) {
            const hyLinear::Point2 a = line.getPoint2D(i - 1), b = line.getPoint2D(i);
            std::set<double> cuts{0, 1};
            for (const Toolpath& loop : area) {
                for (size_t k = 1; k < loop.size(); ++k) {
                    const hyLinear::Vector2 edge = loop.getPoint2D(k) - loop.getPoint2D(k - 1);
                    // An edge parallel to the segment makes the divisor 0 and t infinite or NaN;
                    // both fail the test below. A cut outside the edge itself does no harm, as it
                    // merely splits a bit in two.
                    const double t = cross2(loop.getPoint2D(k) - a, edge) / cross2(b - a, edge);
                    if (t > 0 && t < 1)
                        cuts.insert(t);
                }
            }
            // The first cut is 0 itself, so the first bit has no length and adds nothing.
            double from = 0;
            for (double to : cuts) {
                if (isInside(lerp(a, b, (from + to) / 2), area))
                    length += (to - from) * distance(a, b);
                from = to;
            }
        }
    }
    return length;
}

} // namespace

TEST(Fill, KeepsExactlyThePartOfThePatternThatIsInside)
{
    const Region shape =
        region(0, circle(0.3, -0.2, 3, 17), {rectangle(-1, -1, 1, 0.5f), circle(1.5, 1.3, 0.4, 5)});
    const RectilinearFill lines(0.23f, 0);
    const HoneycombFill waves(0.21f, 0, 0);
    const HoneycombFill zigzags(0.21f, 0, 1);
    for (const Fill* fill : std::initializer_list<const Fill*>{&lines, &waves, &zigzags}) {
        ToolpathGroup whole;
        fill->canonicalOnly(whole, shape);
        // The range is the extent of the shape, so that these pieces and the uncut pattern above
        // lie on the same grid.
        const ToolpathGroup pieces = filled(*fill, shape, extentOf(shape));
        EXPECT_GT(pieces.calculateLength(), 50);
        // Compared with the uncut pattern, this shows that nothing inside was lost; the next check
        // shows that nothing sticks out.
        EXPECT_NEAR(pieces.calculateLength(), lengthInside(whole, shape), 0.01);
        EXPECT_NEAR(pieces.calculateLength(), lengthInside(pieces, shape), 0.001);
    }
}

TEST(Fill, SolidLinesAddUpToTheAreaAndAllRunOneWay)
{
    const Region frame = region(0, rectangle(-5, -5, 5, 5), {rectangle(-2, -2, 2, 2)});
    for (float angle : {0.0f, 0.5f, 1.5707964f, 2.3561945f}) {
        const ToolpathGroup lines = filled(RectilinearFill(0.04f, angle), frame);
        // Lines one spacing apart stand for strips of that width, so length times spacing is the
        // area: 100 for the frame less 16 for its hole.
        EXPECT_NEAR(lines.calculateLength() * 0.04, 84, 0.5) << angle;
        for (const Toolpath& line : lines) {
            ASSERT_EQ(line.size(), 2u);
            // The differences are signed, so a line of the right slope that runs backwards fails
            // too. A positive angle turns the lines clockwise.
            EXPECT_NEAR(line[1].x - line[0].x, line.calculateLength() * std::cos(angle), 1e-5);
            EXPECT_NEAR(line[1].y - line[0].y, line.calculateLength() * -std::sin(angle), 1e-5);
        }
    }
}

TEST(Fill, LinesLieOnAGridThatStartsBeyondTheRange)
{
    for (const Toolpath& boundary : {rectangle(1, 1, 2, 3.3f), circle(-4, -6, 1.1)}) {
        const ToolpathGroup lines = filled(RectilinearFill(0.3f, 0), boundary);
        ASSERT_GT(lines.size(), 5u);
        // The grid hangs on kBed and not on the boundary, so y + 11 is a multiple of 0.3 wherever
        // the shape lies. The remainder is signed and stays near 0 just below a multiple as well.
        for (const Toolpath& line : lines)
            EXPECT_NEAR(std::remainder(line[0].y + 11, 0.3), 0, 1e-5);
    }
}

TEST(Fill, LosesNoLineWhereCornersLieOnLines)
{
    // A range whose grid, with its margin of 5 %, starts at exactly 0.
    const double margin = 20.0 * 0.05f;
    const hyLinear::Range2d range({-10, margin}, {10, margin + 20});
    const auto diamond = [](float r) {
        return Toolpath{{0, 8 - r}, {r, 8}, {0, 8 + r}, {-r, 8}, {0, 8 - r}};
    };

    // The diamond reaches from y = 6 to 10. The lines at 6 and 10 merely touch its tips, which
    // leaves those from 6.25 to 9.75: 15 lines.
    const ToolpathGroup whole = filled(RectilinearFill(0.25f, 0), diamond(2), range);
    EXPECT_EQ(whole.size(), 15u);
    EXPECT_NEAR(whole.calculateLength(), 8 / 0.25, 1e-4);

    const ToolpathGroup holed =
        filled(RectilinearFill(0.25f, 0), region(0, diamond(2), {diamond(1)}), range);
    // The hole reaches from y = 7 to 9 and splits the 7 lines from 7.25 to 8.75 in two. Those at 7
    // and 9 touch its tips and stay whole.
    EXPECT_EQ(holed.size(), 15u + 7u);
    EXPECT_NEAR(holed.calculateLength(), 6 / 0.25, 1e-4);
}

TEST(Fill, HoneycombLosesNoLineWhereTheBoundaryMeetsItsBends)
{
    for (int layer : {0, 1}) {
        const HoneycombFill fill(0.25f, 0, layer);
        const ToolpathGroup pattern = filled(fill, rectangle(-3, -3, 3, 3));
        std::vector<Toolpath> wholeLines;
        std::copy_if(pattern.begin(), pattern.end(), std::back_inserter(wholeLines),
                     [](const Toolpath& line) { return line.size() > 12; });
        // Lines some way in from either end of the pattern; at() throws if there are too few long
        // ones.
        const Toolpath& low = wholeLines.at(3);
        const Toolpath& high = wholeLines.at(wholeLines.size() - 4);
        for (size_t bend = 2; bend < 6; ++bend) {
            const ToolpathPoint far = high[high.size() - 1 - bend];
            // Two opposite corners lie exactly on bends of the pattern, where a crossing could be
            // counted twice or not at all.
            const Toolpath boundary = rectangle(low[bend].x, low[bend].y, far.x, far.y);
            const ToolpathGroup pieces = filled(fill, boundary);
            // Whether a line along the boundary itself counts as inside is open, so the length is
            // held between those for a boundary slightly smaller and slightly larger.
            const auto insideOffset = [&](double delta) {
                return lengthInside(pattern, offset(boundary, delta, 2).at(0));
            };
            EXPECT_GE(pieces.calculateLength(), insideOffset(-1e-4) - 1e-3);
            EXPECT_LE(pieces.calculateLength(), insideOffset(1e-4) + 1e-3);
        }
    }
}

TEST(Fill, HoneycombTileHasItsDoubledWalls)
{
    const auto tile = [](int layer) {
        hyLinear::Range2d bounds;
        ToolpathGroup pattern;
        HoneycombFill(1, 0, layer).computeDefGeom(bounds, pattern, 0);
        EXPECT_NEAR(bounds.size().x, 3, 1e-6);
        EXPECT_NEAR(bounds.size().y, std::sqrt(3) + 0.3, 1e-6);
        return pattern;
    };
    // Sides of length 1 that rise by half the root of 3, about 0.866, from y = 0.15, which is half
    // of the 0.3 that the tile has on top of the root of 3.
    const Toolpath upperWave{
        {0, 0.15f}, {1, 0.15f}, {1.5f, 1.0160254f}, {2.5f, 1.0160254f}, {3, 0.15f}};
    const Toolpath rightChevron{
        {2.4566987f, -0.9410254f}, {3.0433013f, 0.075f}, {2.4566987f, 1.0910254f}};
    // Layer -1 gets the waves as well, though it is odd: in C++ -1 % 2 is -1, not 1.
    for (int even : {0, 4, -1})
        EXPECT_TRUE(tile(even)[1].isEqualTo(upperWave, 1e-6, false)) << tile(even);
    EXPECT_TRUE(tile(5)[1].isEqualTo(rightChevron, 1e-6, false)) << tile(5);
}

TEST(Fill, ConcentricLoopsStepInFromTheBoundary)
{
    const ToolpathGroup loops = filled(ConcentricFill(1), rectangle(0, 0, 10, 10));
    // The loops lie 0, 0.66667, ... 4.66667 in from the side; a ninth at 5.33333 would be past the
    // middle at 5.
    ASSERT_EQ(loops.size(), 8u);
    for (size_t i = 0; i < loops.size(); ++i)
        EXPECT_NEAR(loops[i].findXmin(), 0.66667 * double(i), 1e-4);
}

TEST(Fill, ConcentricFillLeavesOutAnInsetThatHasCollapsed)
{
    // Insets 0.66667 from each side leave a strip 0.002 wide of the first strip: a bead laid
    // round it would go out and come back on itself. The second strip keeps a loop 0.2 wide.
    for (const auto& [width, count] : {std::pair{1.33534f, 1u}, {1.53334f, 2u}}) {
        const ToolpathGroup loops = filled(ConcentricFill(1), rectangle(0, 0, 10, width));
        // The boundary itself is the first loop, so a count of 1 means that no inset was kept.
        EXPECT_EQ(loops.size(), count) << width;
    }
}

TEST(Fill, GivesNothingWithoutSpacingOrExtentAndStopsAtTheEdgeOfTheGrid)
{
    const Toolpath square = rectangle(0, 0, 1, 1);
    for (float spacing : {0.0f, -1.0f, INFINITY, NAN}) {
        for (auto type : {PatternFillType::Rectilinear, PatternFillType::Concentric,
                          PatternFillType::Honeycomb})
            EXPECT_TRUE(filled(*PatternFill(type, spacing).makeFill(0), square).empty());
    }
    const RectilinearFill fill(0.3f, 0);
    // A range without width, one without height and a default one, in turn.
    EXPECT_TRUE(filled(fill, square, {{0, 0}, {0, 5}}).empty());
    EXPECT_TRUE(filled(fill, square, {{-5, 0.5}, {5, 0.5}}).empty());
    EXPECT_TRUE(filled(fill, square, {}).empty());
    // Three points cannot close a loop around an area, since the first has to come again as the
    // last.
    EXPECT_TRUE(filled(fill, Toolpath{{0, 0}, {1, 0}, {1, 1}}).empty());

    const ToolpathGroup overhanging = filled(fill, rectangle(-100, 0, 100, 1));
    // Lines from -11 in steps of 0.3 fall at y = 0.1, 0.4 and 0.7; the next is at the upper edge,
    // 1.
    ASSERT_EQ(overhanging.size(), 3u);
    EXPECT_NEAR(overhanging[0][0].x, -11, 1e-5);
    EXPECT_LT(overhanging[0].getLastPoint().x, 34);

    ToolpathGroup anchoredOnItself;
    PatternFill(PatternFillType::Lines, 0.3f)
        .generate(anchoredOnItself, {rectangle(50, 50, 51, 51)}, kBed, 0);
    // The square lies far outside kBed, so these lines cannot come from a grid laid over that
    // range.
    EXPECT_EQ(anchoredOnItself.size(), 3u);
}

TEST(Fill, CutsAndSubdividesPolylinesByParameter)
{
    const Toolpath polyline{{0, 0}, {2, 0}, {2, 2}};
    Toolpath stretch;
    // The whole part of a parameter picks the segment and the fraction the place on it: 0.5 is (1,
    // 0) and 1.25 is (2, 0.5). A stretch that runs backwards, or past the end at 2, must leave no
    // points in the result.
    Fill::computeNewToolpathFromIntersectionParams(stretch, polyline, 1.5, 0.5);
    Fill::computeNewToolpathFromIntersectionParams(stretch, polyline, 0.5, 3.0);
    Fill::computeNewToolpathFromIntersectionParams(stretch, polyline, 0.5, 1.25);
    EXPECT_EQ(stretch, (Toolpath{{1, 0}, {2, 0}, {2, 0.5f}}));
    Toolpath toTheEnd;
    Fill::computeNewToolpathFromIntersectionParams(toTheEnd, polyline, 1.5, 2);
    // The last corner comes twice: as a corner of the polyline and as the end of the stretch.
    EXPECT_EQ(toTheEnd, (Toolpath{{2, 1}, {2, 2}, {2, 2}}));

    Toolpath subdivided;
    // Out of order, with one value twice and one on a corner; still no point of the result is
    // repeated.
    std::vector<double> parameters{1.5, 0.25, 1, 1.5};
    Fill::computeNewToolpathFromIntersectionParams(subdivided, parameters, polyline);
    EXPECT_EQ(subdivided, (Toolpath{{0, 0}, {0.5f, 0}, {2, 0}, {2, 1}, {2, 2}}));
}

TEST(CreateFill, MarksTheLinesAndHandsOnTheRegionsMetadata)
{
    Region shape = region(7, rectangle(0, 0, 2, 2), {circle(1, 1, 0.3)});
    ToolpathMetadata& source = shape.toolpaths[0].metadata;
    source.support = true;
    source.regionType = RegionType::Solid;
    source.perimeterIndex = kInnerPerimeter;

    FillSettings settings = constructFillSettings(projectSettings(), "sparse");
    // Writes the pattern into the shared settings, so a change to them between calls, such as that
    // of sparse below, holds for the calls that follow.
    const auto linesOf = [&](PatternFillType pattern, float angle) {
        settings.pattern = pattern;
        return createFill(settings, shape, angle, 7);
    };
    const ToolpathGroup lines = linesOf(PatternFillType::Rectilinear, 1);
    EXPECT_EQ(lines.layer, 7);
    ASSERT_FALSE(lines.empty());
    for (const Toolpath& line : lines) {
        // The support mark is handed on from the region, but its perimeter and solid marks are
        // not: the lines get their own kind.
        EXPECT_TRUE(line.isFillSparse() && line.isSupport() && !line.isPerimeter() &&
                    !line.isRegionSolid());
        EXPECT_EQ(line.metadata.polygonId, source.polygonId);
    }

    EXPECT_EQ(linesOf(PatternFillType::Lines, 1).toolpaths, lines.toolpaths);
    EXPECT_EQ(linesOf(PatternFillType::Layerlock, 1).toolpaths, lines.toolpaths);
    // Honeycomb pays no heed to the angle.
    EXPECT_EQ(linesOf(PatternFillType::Honeycomb, 1).toolpaths,
              linesOf(PatternFillType::Honeycomb, 2).toolpaths);
    settings.sparse = false;
    // Loop 0 follows the outline and loop 1 the hole, whose mark the fill keeps.
    const Toolpath aroundHole = linesOf(PatternFillType::Concentric, 0)[1];
    EXPECT_TRUE(aroundHole.isFillSolid() && aroundHole.isHole());
}
