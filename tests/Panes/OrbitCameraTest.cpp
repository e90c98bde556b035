// The camera that the user steers, judged by where it shows the points of the scene.
#include "Panes/OrbitCamera.h"

#include <gtest/gtest.h>

#include <array>

namespace zoQ {
namespace {

using hyLinear::Point;
using hyLinear::Point2;
using hyLinear::Range3d;

constexpr double kWidth = 800, kHeight = 600; // pixels
const Point2 kCentre(kWidth / 2, kHeight / 2);
// The plate of a printer, 20 by 10 cm, and 15 cm high.
const Range3d kVolume(Point(-10, -5, 0), Point(10, 5, 15));

Point2 seen(const OrbitCamera& orbit, const Point& point)
{
    Point2 pixel;
    EXPECT_TRUE(orbit.camera(kWidth, kHeight).project(point, pixel));
    return pixel;
}

std::array<Point, 8> cornersOf(const Range3d& box)
{
    std::array<Point, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = Point(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                           i & 4 ? box.max.z : box.min.z);
    return corners;
}

double eyeDistance(const OrbitCamera& orbit, const Point& target)
{
    return (orbit.camera(kWidth, kHeight).getEyeLocation() - target).length();
}

TEST(OrbitCamera, FitShowsTheBoxesWholeAndLarge)
{
    const struct {
        const char* name;
        std::vector<Range3d> boxes;
    } cases[] = {
        {"a small box off the middle", {Range3d(Point(6, 2, 0), Point(7, 3, 1))}},
        {"a tall one", {Range3d(Point(-1, -1, 0), Point(1, 1, 14))}},
        {"two apart",
         {Range3d(Point(-9, -4, 0), Point(-8, -3, 2)), Range3d(Point(8, 3, 0), Point(9, 4, 2))}},
    };
    for (const auto& [name, boxes] : cases) {
        OrbitCamera orbit;
        orbit.orbit(120, -40); // from wherever the user had turned it
        orbit.fit(boxes, kVolume);
        Range3d all;
        for (const Range3d& box : boxes)
            all.include(box);
        const Point2 middle = seen(orbit, all.mid());
        EXPECT_NEAR(middle.x, kCentre.x, 0.5) << name;
        EXPECT_NEAR(middle.y, kCentre.y, 0.5) << name;
        hyLinear::Range2d shown;
        for (const Point& corner : cornersOf(all))
            shown.include(seen(orbit, corner));
        EXPECT_GE(shown.min.x, 0) << name;
        EXPECT_GE(shown.min.y, 0) << name;
        EXPECT_LE(shown.max.x, kWidth) << name;
        EXPECT_LE(shown.max.y, kHeight) << name;
        EXPECT_GT(std::max(shown.size().x / kWidth, shown.size().y / kHeight), 0.4) << name;
    }

    // Nothing to fit shows the plate from the front, whole.
    OrbitCamera orbit;
    orbit.orbit(300, 0);
    orbit.fit({}, kVolume);
    EXPECT_LT(orbit.camera(kWidth, kHeight).getEyeLocation().y, kVolume.min.y);
    for (const Point& corner :
         cornersOf(Range3d(kVolume.min, Point(kVolume.max.x, kVolume.max.y, 0)))) {
        const Point2 pixel = seen(orbit, corner);
        EXPECT_TRUE(pixel.x >= 0 && pixel.x <= kWidth && pixel.y >= 0 && pixel.y <= kHeight);
    }
}

TEST(OrbitCamera, OrbitPanAndZoomMoveTheSceneAsThePointerAsks)
{
    OrbitCamera orbit;
    const Range3d box(Point(-2, -2, 0), Point(2, 2, 4));
    orbit.fit({box}, kVolume);
    const Point target = box.mid();
    const double distance = eyeDistance(orbit, target);
    // On the plate, between the target and the viewer.
    const Point front = target + hyLinear::Vector(0, -3, -2);

    // Rightwards turns the scene to the right about the target, which stays in the middle.
    orbit.orbit(40, 0);
    EXPECT_GT(seen(orbit, front).x, kCentre.x + 20);
    EXPECT_NEAR(seen(orbit, target).x, kCentre.x, 0.5);
    EXPECT_NEAR(eyeDistance(orbit, target), distance, 1e-9);
    orbit.orbit(-80, 0);
    EXPECT_LT(seen(orbit, front).x, kCentre.x - 20);
    orbit.orbit(40, 0);

    // Downwards tilts the top of the scene towards the viewer: the camera looks from higher up.
    const double height = orbit.camera(kWidth, kHeight).getEyeLocation().z;
    orbit.orbit(0, 40);
    EXPECT_GT(orbit.camera(kWidth, kHeight).getEyeLocation().z, height + 1);
    EXPECT_NEAR(seen(orbit, target).y, kCentre.y, 0.5);
    EXPECT_NEAR(eyeDistance(orbit, target), distance, 1e-9);
    orbit.orbit(0, -40);

    // What lies at the target follows the pointer.
    orbit.pan(60, -25, int(kHeight));
    const Point2 moved = seen(orbit, target);
    EXPECT_NEAR(moved.x, kCentre.x + 60, 0.5);
    EXPECT_NEAR(moved.y, kCentre.y - 25, 0.5);
    orbit.pan(-60, 25, int(kHeight));
    EXPECT_NEAR(seen(orbit, target).x, kCentre.x, 0.5);

    // A notch of the wheel away from the user goes closer, towards the middle of the view.
    const double before = seen(orbit, front).x - kCentre.x;
    orbit.zoom(2);
    EXPECT_LT(eyeDistance(orbit, target), distance * 0.8);
    EXPECT_GT(seen(orbit, front).x - kCentre.x, before * 1.2);
    EXPECT_NEAR(seen(orbit, target).x, kCentre.x, 0.5);
    orbit.zoom(-2);
    EXPECT_NEAR(eyeDistance(orbit, target), distance, 1e-6);
}

} // namespace
} // namespace zoQ
