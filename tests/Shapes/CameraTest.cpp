/*
 * Checks that points, pixels and rays agree in both projections, that listeners stay with their
 * own camera through copy and assignment, and that a screen pick has a tolerance in pixels. The
 * tests share one camera ten units in front of the origin, so expected pixels can be worked out by
 * hand.
 */
#include "Shapes/Camera.h"

#include "Shapes/Mesh/RayIntersect.h"
#include "Support/CompactMeshes.h"

#include <gtest/gtest.h>

using namespace hyGeom;
using namespace hyLinear;

namespace {

// Looks along +y at the origin; 100 pixels are one unit there.
Camera frontCamera(bool orthographic)
{
    // The perspective frame lies at the near distance of 1, so a half height of 0.2 there grows to
    // 2 at the origin, ten units away. Both projections then show 8 by 4 units on 800 by 400
    // pixels.
    const double half = orthographic ? 2 : 0.2;
    Camera camera;
    camera.setViewport({{10, 20}, {800, 400}});
    camera.setFrustum({orthographic, {{-2 * half, -half}, {2 * half, half}}, {1, 50}});
    camera.lookAt({0, -10, 0}, Point::origin, Vector::unitZ);
    return camera;
}

TEST(Camera, PixelsCountFromTheTopLeftAndRaysReturnToTheirPoint)
{
    for (const bool orthographic : {false, true}) {
        const Camera camera = frontCamera(orthographic);
        Point2 pixel;
        ASSERT_TRUE(camera.project({1, 0, 0.5}, pixel));
        // The viewport's centre is (410, 220); one unit right adds 100 and half a unit up takes
        // off 50.
        EXPECT_TRUE(equivalent(pixel, Point2(510, 170)));
        EXPECT_DOUBLE_EQ(camera.pixelScaleForDepth(camera.screenDepthAtPoint(Point::origin)), 0.01);
        EXPECT_NEAR((Point(0, -9, 0) * camera.getWorldToViewport()).z, 0, 1e-12);
        EXPECT_NEAR((Point(0, 40, 0) * camera.getWorldToViewport()).z, 1, 1e-12);
        // This point is behind the eye, where only the orthographic view can project.
        EXPECT_EQ(camera.project({0, -11, 0}, pixel), orthographic);

        Camera offCentre = camera;
        offCentre.setFrustum({orthographic, {{0, 0}, {1, 2}}, {1, 50}});
        const Point point(-2, 7, 1);
        ASSERT_TRUE(offCentre.project(point, pixel));
        EXPECT_NEAR(distance(point, offCentre.getWorldSpaceRay(pixel)), 0, 1e-9);
        EXPECT_TRUE(
            equivalent(point * camera.getWorldToViewport() * camera.getViewportToWorld(), point));
    }
}

TEST(Camera, ListenersHearTheOriginalAndNotItsCopy)
{
    Camera camera = frontCamera(false);
    int changes = 0;
    camera.addCallback([&](Camera* changed) { changes += changed == &camera; });
    Camera copy = camera;
    copy.setAngleAspect({copy.getAngleAspect().angle, 1});
    EXPECT_EQ(changes, 0);
    camera = copy;
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(equivalent(camera.getFrustum().frame.max, Point2(0.2, 0.2)));
}

TEST(Camera, APixelJustOffTheOutlineStillHitsTheMesh)
{
    const Camera camera = frontCamera(false);
    const CompactMesh block = compact::box({-1, 0, -1}, {1.004, 1, 1});
    const auto pick = [&](int x) {
        // Column 511 looks at x = 1.01, 0.6 pixels past the edge at 1.004, and is pulled onto it.
        // Column 512 is 1.6 pixels off, beyond the tolerance of 1.
        return meshRayIntersectScreen(block, ProjMatrixFlt(camera.getWorldToViewport()), x, 200, 1,
                                      camera.getWorldSpaceRay(Point2(x, 200)));
    };
    ASSERT_TRUE(pick(460).isValid() && pick(511).isValid());
    EXPECT_TRUE(equivalent(pick(460).evaluate(block), Point(0.5, 0, 0.2), 1e-5));
    EXPECT_TRUE(equivalent(pick(511).evaluate(block), Point(1.004, 0, 0.2), 1e-5));
    EXPECT_FALSE(pick(512).isValid());
}

} // namespace
