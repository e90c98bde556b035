/*
 * Tests how LayerOutline compares the loops of two layers: staysWithin gives one answer for the
 * whole outline, while pairNear names the loops that found no partner. Both tests run a table of
 * shape pairs and compare the answer with the table. They then check it a second way, by
 * offsetting and clipping the same areas, so that an answer about loops is also held to what it
 * means for the covered regions.
 */
#include "Toolpath/Geometry/LayerOutline.h"

#include "Support/ToolpathFixtures.h"
#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/RegionGeometry.h"

#include <gmock/gmock.h>

using namespace zoTLP;
using namespace fixtures;

namespace {

// How far a corner may move in an offset, in multiples of the offset distance, before Clipper cuts
// it off. A right angle needs about 1.41, so the squares here keep their corners.
constexpr double kMiterLimit = 3;

ToolpathGroup areaOf(const Toolpath& outline, const std::vector<Toolpath>& holes = {})
{
    return ToolpathGroup(std::vector<Region>{region(0, outline, holes)});
}

// Takes the loop by value, so the caller's stays as it is. The closing point, equal to the first,
// is shifted with the rest, which keeps the loop closed.
Toolpath moved(Toolpath loop, float dx, float dy)
{
    for (std::size_t i = 0; i < loop.size(); ++i) {
        loop[i].x += dx;
        loop[i].y += dy;
    }
    return loop;
}

// The same square from another corner, with points along its sides.
Toolpath squareFromAnotherCorner()
{
    return {{1, 1}, {0.5f, 1}, {0, 1}, {0, 0}, {0.3f, 0}, {1, 0}, {1, 0.7f}, {1, 1}};
}

// A square with a notch in its lower side.
Toolpath notchedSquare(float depth)
{
    // The depth goes up from the side at y = 0 into the square: 0.01 moves the side between x =
    // 0.4 and 0.6 inwards by 0.01.
    return {{0, 0}, {0.4f, 0}, {0.4f, depth}, {0.6f, depth}, {0.6f, 0},
            {1, 0}, {1, 1},    {0, 1},        {0, 0}};
}

// A narrow wedge, its tip down, cut off flat about a third of a bead above where the other's tip
// ends: sharp tips of slices that the layers' rounding moves about.
Toolpath bluntWedge()
{
    // The flat tip ends at y = -0.0316 and the sharp one at -0.04475, so the sharp one reaches
    // 0.01315 further. The distances 0.0399 and 0.012 in the table lie on either side of that.
    return {{0.00612f, 0.00186f},  {0.0262f, 0.05035f},  {0.04128f, 0.07f},
            {-0.04128f, 0.07f},    {-0.0262f, 0.05035f}, {-0.00615f, 0.00195f},
            {-0.00173f, -0.0316f}, {0.002f, -0.0316f},   {0.00612f, 0.00186f}};
}

Toolpath sharpWedge()
{
    return {{0.00061f, -0.04012f}, {0.00615f, 0.00194f},  {0.00872f, 0.00816f},
            {0.0262f, 0.05035f},   {0.04128f, 0.07f},     {-0.04128f, 0.07f},
            {-0.0262f, 0.05035f},  {-0.00615f, 0.00195f}, {0.0f, -0.04475f},
            {0.00061f, -0.04012f}};
}

// What the answer promises: whatever lies further inside one area than the distance, and than a
// margin for the rounding of the shrink, lies inside the other.
bool insideEachOther(const ToolpathGroup& one, const ToolpathGroup& other, double distance)
{
    // Shrinks a and looks for what b fails to cover. A part of a thinner than twice the distance
    // vanishes in the shrink, so it cannot fail the check.
    const auto within = [distance](const ToolpathGroup& a, const ToolpathGroup& b) {
        const ToolpathGroup core(offset(a, -distance - 1e-5, kMiterLimit));
        return clip(core, b, ToolpathClipType::Difference).empty();
    };
    // Both directions are needed: a smaller area lies inside a larger one however wide the gap
    // between their loops.
    return within(one, other) && within(other, one);
}

struct Case {
    const char* name;
    ToolpathGroup one;
    ToolpathGroup other;
    double distance;
    bool staysWithin;
};

TEST(LayerOutline, OnlyLoopsThatFollowEachOtherCloselyStayWithinTheDistance)
{
    const Toolpath square = rectangle(0, 0, 1, 1);
    const std::vector<Toolpath> holes{circle(0.3, 0.3, 0.1, 32), circle(0.7, 0.6, 0.15, 32)};
    // A corner moved by (0.002, 0.001) travels about 0.00224, just under 0.0025, while 0.003 is
    // over it. In the case of the island both sides have the same circles; only the role of the
    // second one differs, and that alone must turn the answer to no.
    const Case cases[] = {
        {"the same loops", areaOf(square, holes), areaOf(square, holes), 1e-4, true},
        {"the same square from another corner, with points along its sides", areaOf(square),
         areaOf(squareFromAnotherCorner()), 1e-4, true},
        {"the holes in the other order", areaOf(square, holes),
         areaOf(square, {holes[1], holes[0]}), 1e-4, true},
        {"a circle and a finer one, within the distance", areaOf(circle(0, 0, 0.5, 32)),
         areaOf(circle(0, 0, 0.5, 48)), 0.003, true},
        {"a circle and a finer one, further apart than the distance", areaOf(circle(0, 0, 0.5, 32)),
         areaOf(circle(0, 0, 0.5, 48)), 0.001, false},
        {"moved by less than the distance", areaOf(square, holes),
         areaOf(moved(square, 0.002f, 0.001f), holes), 0.0025, true},
        {"moved by more than the distance", areaOf(square, holes),
         areaOf(moved(square, 0.003f, 0), holes), 0.0025, false},
        {"a notch deeper than the distance", areaOf(square), areaOf(notchedSquare(0.01f)), 0.0025,
         false},
        {"a notch shallower than the distance", areaOf(square), areaOf(notchedSquare(0.002f)),
         0.0025, true},
        {"a hole less", areaOf(square, holes), areaOf(square, {holes[0]}), 0.0025, false},
        {"a wedge and one whose tip reaches further, by less than the distance",
         areaOf(bluntWedge()), areaOf(sharpWedge()), 0.0399, true},
        {"the same, by more", areaOf(bluntWedge()), areaOf(sharpWedge()), 0.012, false},
        {"a hole that is an island", areaOf(square, holes),
         ToolpathGroup(std::vector<Region>{region(0, square, {holes[0]}), region(0, holes[1])}),
         0.0025, false},
        {"nothing on either", ToolpathGroup(), ToolpathGroup(), 0.0025, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const LayerOutline one(test.one);
        const LayerOutline other(test.other);
        EXPECT_EQ(one.staysWithin(other, test.distance), test.staysWithin);
        // The answer must not depend on which of the two outlines is asked.
        EXPECT_EQ(other.staysWithin(one, test.distance), test.staysWithin);
        // Only a yes promises something about the areas, so a no is not checked any further.
        if (test.staysWithin) {
            EXPECT_TRUE(insideEachOther(test.one, test.other, test.distance));
        }
    }
}
// What pairing near promises: the points about which the two wind otherwise lie within the
// distance of the other's loops or inside the extent of a loop left over.
void expectDifferencesNearOrLeftOver(const ToolpathGroup& one, const ToolpathGroup& other,
                                     double distance, const LayerOutline::Unpaired& unpaired)
{
    // The grown area less the shrunk one is a band along the other's loops, reaching the distance
    // to either side, with 1e-5 more for rounding. If the other has no loops, the band is empty
    // and only the boxes added below can account for a difference.
    ToolpathGroup explained(offset(other, distance + 1e-5, kMiterLimit));
    explained =
        ToolpathGroup(clip(explained, ToolpathGroup(offset(other, -distance - 1e-5, kMiterLimit)),
                           ToolpathClipType::Difference));
    const auto addExtent = [&](const Toolpath& loop) {
        const hyLinear::Range2d box = extentOf(ToolpathSpan(loop));
        explained.addToolpaths({rectangle(float(box.min[0]), float(box.min[1]), float(box.max[0]),
                                          float(box.max[1]))});
    };
    // The indices count the loops of the group that the outline was built from: here those of the
    // first, there those of the second.
    for (std::size_t i : unpaired.here)
        addExtent(one[i]);
    for (std::size_t i : unpaired.there)
        addExtent(other[i]);
    const ToolpathGroup differences(clip(one, other, ToolpathClipType::Xor));
    // Band and boxes may overlap, so they are united before they are taken from the differences.
    // Whatever remains is a difference that neither accounts for.
    EXPECT_TRUE(clip(differences,
                     ToolpathGroup(clip(explained, ToolpathGroup(), ToolpathClipType::Union)),
                     ToolpathClipType::Difference)
                    .empty());
}

struct PairCase {
    const char* name;
    ToolpathGroup one;
    ToolpathGroup other;
    std::size_t here;
    std::size_t there;
};

TEST(LayerOutline, PairingNearLeavesOverOnlyLoopsWithoutAPartnerWithinTheDistance)
{
    constexpr double kDistance = 0.0399;
    const Toolpath bar = rectangle(0, 0, 1, 0.3f);
    const ToolpathGroup splitBar(std::vector<Region>{region(0, rectangle(0, 0, 0.45f, 0.3f)),
                                                     region(0, rectangle(0.55f, 0, 1, 0.3f))});
    // The split leaves a gap from 0.45 to 0.55, so the middle of the bar's long sides is 0.05 from
    // the nearest half, more than 0.0399, and all three loops stay unpaired. The moved bar shares
    // most of its long sides with the first, yet its ends are 0.05 off and the whole loop is left
    // over. The crumb is smaller than the distance, but it lies far from the bar and still counts.
    const PairCase cases[] = {
        {"the same loops", areaOf(bar), areaOf(bar), 0, 0},
        {"wedges whose tips wander", areaOf(sharpWedge()), areaOf(bluntWedge()), 0, 0},
        {"a bar that the other splits", areaOf(bar), splitBar, 1, 2},
        {"a crumb that the other lacks",
         ToolpathGroup(
             std::vector<Region>{region(0, bar), region(0, rectangle(2, 2, 2.01f, 2.01f))}),
         areaOf(bar), 1, 0},
        {"a bar moved by more than the distance", areaOf(bar), areaOf(moved(bar, 0.05f, 0)), 1, 1},
        {"nothing on the other", areaOf(bar), ToolpathGroup(), 1, 0},
    };
    for (const PairCase& test : cases) {
        SCOPED_TRACE(test.name);
        const LayerOutline::Unpaired unpaired =
            LayerOutline(test.one).pairNear(LayerOutline(test.other), kDistance);
        EXPECT_EQ(unpaired.here.size(), test.here);
        EXPECT_EQ(unpaired.there.size(), test.there);
        // Right counts could still come with the wrong loops, so the areas are checked as well.
        expectDifferencesNearOrLeftOver(test.one, test.other, kDistance, unpaired);
    }
}

} // namespace
