#include "Toolpath/Geometry/LayerOutline.h"

#include "Support/ToolpathFixtures.h"
#include "Toolpath/Geometry/RegionGeometry.h"

#include <gmock/gmock.h>

using namespace zoTLP;
using namespace fixtures;

namespace {

constexpr double kMiterLimit = 3;

ToolpathGroup areaOf(const Toolpath& outline, const std::vector<Toolpath>& holes = {})
{
    return ToolpathGroup(std::vector<Region>{region(0, outline, holes)});
}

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
    return {{0, 0}, {0.4f, 0}, {0.4f, depth}, {0.6f, depth}, {0.6f, 0},
            {1, 0}, {1, 1},    {0, 1},        {0, 0}};
}

// What the answer promises: whatever lies further inside one area than the distance, and than a
// margin for the rounding of the shrink, lies inside the other.
bool insideEachOther(const ToolpathGroup& one, const ToolpathGroup& other, double distance)
{
    const auto within = [distance](const ToolpathGroup& a, const ToolpathGroup& b) {
        const ToolpathGroup core(offset(a, -distance - 1e-5, kMiterLimit));
        return clip(core, b, ToolpathClipType::Difference).empty();
    };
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
        EXPECT_EQ(other.staysWithin(one, test.distance), test.staysWithin);
        if (test.staysWithin) {
            EXPECT_TRUE(insideEachOther(test.one, test.other, test.distance));
        }
    }
}

} // namespace
