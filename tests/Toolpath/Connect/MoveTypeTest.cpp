/*
 * Checks how a move between two points is classed as Wet, Leaky or Dry, using small layers whose
 * barriers are known. Each test fills a SampleLayer with lines, rings and regions, takes a
 * classifier from it and asks about single moves, passing the metadata of the pieces at both ends.
 * Settings are changed on the layer before the classifier is taken. One test keeps a single
 * classifier across calls, to see which stored answers survive when joins are added. The last one
 * uses generated layers to compare the two-way barrier search with separate one-way searches.
 */
#include "Toolpath/Connect/SampleLayer.h"

#include <gtest/gtest.h>

using namespace fixtures;
using namespace zoTLP;

namespace {

// Three solid lines, 4 long and 1 apart, lie inside nested outlines. Going right along y = 0 from
// a line's end, a move meets the inner perimeter at x = 5, the outer one at x = 6 and the region's
// edge at x = 7. Tests index the group, so the fill lines must stay at 0 to 2 and the inner ring
// at 3.
class MoveTypes : public testing::Test {
protected:
    MoveTypes()
    {
        layer.group = {fillLine(0, 0, 4, 0), fillLine(0, 1, 4, 1), fillLine(0, 2, 4, 2),
                       ring(rectangle(-1, -1, 5, 3), kInnerPerimeter),
                       ring(rectangle(-2, -2, 6, 4), 0)};
        layer.regions = {region(0, rectangle(-3, -3, 7, 5))};
    }

    SampleLayer layer;
    const ToolpathMetadata solid = fillLine(0, 0, 1, 1).metadata;
};

} // namespace

TEST_F(MoveTypes, FollowFromWhatAMoveCrossesAndJoins)
{
    // Each variant differs from solid in one field, so when the same move from (4, 0) to (4, 1)
    // changes its type, that field is the cause.
    ToolpathMetadata sparse = solid;
    sparse.fillType = FillType::Sparse;
    ToolpathMetadata elsewhere = solid;
    elsewhere.polygonId = 2;
    const ToolpathMetadata perimeter = layer.group[3].metadata;

    const struct {
        const char* name;
        ToolpathPoint from, to;
        ToolpathMetadata fromMeta, toMeta;
        // The coordinates pick out one barrier at a time: (4, 0) to (4, 2) passes through the
        // middle line's end at (4, 1), while (4, 0) to (0, 2) cuts that line at (2, 1).
        MoveType type;
    } cases[] = {
        {"to the next line", {4, 0}, {4, 1}, solid, solid, MoveType::Wet},
        {"back along the line too sharply", {4, 0}, {0, 1}, solid, solid, MoveType::Leaky},
        {"to another kind of fill", {4, 0}, {4, 1}, solid, sparse, MoveType::Leaky},
        {"between perimeters", {4, 0}, {4, 1}, perimeter, perimeter, MoveType::Leaky},
        {"across the inner perimeter", {4, 0}, {5.5f, 0}, solid, solid, MoveType::Leaky},
        {"to another polygon", {4, 0}, {4, 1}, solid, elsewhere, MoveType::Dry},
        {"through the end of a line", {4, 0}, {4, 2}, solid, solid, MoveType::Dry},
        {"across a line", {4, 0}, {0, 2}, solid, solid, MoveType::Dry},
        {"across the outer perimeter", {5.5f, 0}, {6.5f, 0}, solid, solid, MoveType::Dry},
        {"out of the region", {6.5f, 0}, {7.5f, 0}, solid, solid, MoveType::Dry},
    };
    // The expected types are the same with both settings on and off, so none of these cases may
    // depend on them.
    for (bool crossingFlags : {true, false}) {
        layer.settings.cross_solid_fill_dry_move = layer.settings.cross_sparse_fill_leaky_move =
            crossingFlags;
        for (const auto& [name, from, to, fromMeta, toMeta, type] : cases)
            EXPECT_EQ(layer.classifier()(from, to, fromMeta, toMeta, true), type) << name;
    }
}

// The move turns back on the line it leaves at atan(1/4), about 14 degrees. It touches the lines
// only at their ends, so the angle alone decides between Leaky and Wet.
TEST_F(MoveTypes, SparseLinesCountForSharpAnglesOnlyWhenAsked)
{
    for (size_t i = 0; i < 3; ++i)
        layer.group[i].metadata.fillType = FillType::Sparse;
    const ToolpathMetadata sparse = layer.group[0].metadata;
    EXPECT_EQ(layer.classifier()({4, 0}, {0, 1}, sparse, sparse, true), MoveType::Leaky);
    layer.settings.cross_sparse_fill_leaky_move = false;
    EXPECT_EQ(layer.classifier()({4, 0}, {0, 1}, sparse, sparse, true), MoveType::Wet);
}

TEST_F(MoveTypes, CachedAnswersOutliveNewJoinsButNotTheirOwn)
{
    GetMoveTypeFunc moveType = layer.classifier();
    const ToolpathPoint a(1, 0.2f), b(2, 0.8f), c(1, 0.8f), d(2, 0.2f);
    EXPECT_EQ(moveType(a, b, solid, solid, false), MoveType::Wet);
    // This join crosses the move from a to b at (1.5, 0.5).
    moveType.appendToLeakyCross({Toolpath{c, d}});

    EXPECT_EQ(moveType(a, b, solid, solid, false), MoveType::Leaky);
    // With true as the last argument, the Wet of the first call comes back, although the call just
    // before found Leaky. The start is 0.00003 off and still meets the stored answer.
    EXPECT_EQ(moveType({1.00003f, 0.20003f}, b, solid, solid, true), MoveType::Wet);
    // The way back was not asked before, so it is judged afresh and meets the join.
    EXPECT_EQ(moveType(b, a, solid, solid, true), MoveType::Leaky);
    // Once the move itself is added as a join, its stored Wet no longer holds, and the same call
    // reports the crossing with c to d.
    moveType.appendToLeakyCross({Toolpath{a, b}});
    EXPECT_EQ(moveType(a, b, solid, solid, true), MoveType::Leaky);
}

TEST(SegmentPredicates, ASharedEndMakesAnAngleAndNoCrossing)
{
    // Segment 0-1 runs along the x axis, 1-2 leaves its end at atan(1/2), about 0.4636 radians,
    // and 2-3 cuts it at (0.5, 0). Hence the limits 0.47 and 0.46 on either side of the angle;
    // without a shared end, even a limit of 3 finds none.
    const Toolpath path{{0, 0}, {2, 0}, {0, 1}, {1, -1}};
    EXPECT_FALSE(segmentsIntersect(path, 0, 1, path, 1, 2));
    EXPECT_TRUE(segmentsIntersect(path, 0, 1, path, 2, 3));
    EXPECT_TRUE(segmentsAcuteAngle(path, 0, 1, path, 1, 2, 0.47));
    EXPECT_FALSE(segmentsAcuteAngle(path, 0, 1, path, 1, 2, 0.46));
    EXPECT_FALSE(segmentsAcuteAngle(path, 0, 1, path, 2, 3, 3));
}

// In the first case all three lines lie on y = x + 0.1111, so the join runs over the middle one.
// In the second, the join is at y = 1.00070007 where x = 1.0001, a hair above the line's end at
// 1.0007. Both must be Leaky even where rounding hides the contact.
TEST(WetJoins, LieOnNoLineThatTheyDoNotJoin)
{
    const struct {
        const char* name;
        std::vector<Toolpath> lines;
        ToolpathPoint from, to;
    } cases[] = {
        {"along the line between the two that it joins",
         {fillLine(0.1234f, 0.2345f, 0.5234f, 0.6345f),
          fillLine(0.7234f, 0.8345f, 1.1234f, 1.2345f),
          fillLine(1.3234f, 1.4345f, 1.7234f, 1.8345f)},
         {0.5234f, 0.6345f},
         {1.3234f, 1.4345f}},
        {"by the end of a line that it passes",
         {fillLine(0, 0, 0, 1), fillLine(1.0001f, 0, 1.0001f, 1.0007f), fillLine(2, 0, 2, 1.0014f)},
         {0, 1},
         {2, 1.0014f}},
    };
    for (const auto& [name, lines, from, to] : cases) {
        SampleLayer layer;
        layer.group.toolpaths = lines;
        layer.group.push_back(ring(rectangle(-1, -1, 3, 3), kInnerPerimeter));
        layer.regions = {region(0, rectangle(-2, -2, 4, 4))};
        const ToolpathMetadata& solid = lines.front().metadata;
        GetMoveTypeFunc moveType = layer.classifier();
        EXPECT_EQ(moveType(from, to, solid, solid, false), MoveType::Leaky) << name;
        // Beside the line, it is as Wet as before.
        const ToolpathPoint aside(to.x - 0.01f, to.y + 0.01f);
        // In the second case the shifted join passes about 0.005 above the middle line's end,
        // which is clear enough for Wet.
        EXPECT_EQ(moveType(from, aside, solid, solid, false), MoveType::Wet) << name;
    }
}

// A corner of an inner perimeter a grid step or less from a join, which crosses nothing: printed at
// finer rounding, the join may cross the perimeter there, and its bead lies on the perimeter's.
TEST(WetJoins, PassNoCornerOfAnInnerPerimeter)
{
    // The join is at y = 0.125 where x = 0.5, so gap is the height of the ring's lowest corner
    // above it.
    for (const auto& [gap, expected] :
         {std::pair(0.0001f, MoveType::Leaky), {0.0002f, MoveType::Wet}}) {
        SampleLayer layer;
        // Both lines meet the join at obtuse angles, so a sharp turn cannot be what makes it
        // Leaky.
        layer.group = {fillLine(-0.25f, -0.5f, 0, 0), fillLine(1, 0.25f, 1.25f, -0.25f),
                       ring({{0.375f, 0.375f},
                             {0.5f, 0.125f + gap},
                             {0.625f, 0.375f},
                             {0.5f, 0.5f},
                             {0.375f, 0.375f}},
                            kInnerPerimeter)};
        layer.regions = {region(0, rectangle(-2, -2, 4, 4))};
        const ToolpathMetadata& solid = layer.group[0].metadata;
        GetMoveTypeFunc moveType = layer.classifier();
        EXPECT_EQ(moveType({0, 0}, {1, 0.25f}, solid, solid, false), expected) << gap;
    }
}

// One search of the obstacles judges a move both ways as two searches do, down to the barrier
// that it finds first on the way there: between the ends of a layer's pieces, which start and end
// on obstacles, graze them and run along them.
TEST(Barriers, BothWaysAtOnceAsEachWayApart)
{
    for (unsigned seed : {0u, 1u}) {
        const SampleLayer layer = mixedLayer(seed, 2);
        const GetMoveTypeFunc moveType = layer.classifier();
        std::vector<ToolpathPoint> ends;
        for (const Toolpath& path : layer.group) {
            for (const ToolpathPoint& point : {path[0], path.getLastPoint()})
                ends.push_back(GetMoveTypeFunc::quantized(point));
        }
        int blocked = 0, clear = 0;
        for (const ToolpathPoint& start : ends) {
            for (const ToolpathPoint& end : ends) {
                // For the way back only the presence of a barrier is compared below; for the way
                // there, the path and segment must match as well.
                const auto [there, back] = moveType.findBarriers(start, end);
                const std::optional<Barrier> thereApart = moveType.findBarrier(start, end);
                ASSERT_EQ(there.has_value(), thereApart.has_value());
                ASSERT_EQ(back.has_value(), moveType.findBarrier(end, start).has_value());
                if (there) {
                    EXPECT_EQ(there->path, thereApart->path);
                    EXPECT_EQ(there->segment, thereApart->segment);
                }
                ++(there ? blocked : clear);
            }
        }
        // Without enough moves of both kinds, the comparisons above could pass while hardly
        // testing one of the outcomes.
        EXPECT_GT(blocked, 1000) << seed;
        EXPECT_GT(clear, 1000) << seed;
    }
}
