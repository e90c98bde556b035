/*
 * Checks how materials are ordered, how layers are kept, and where a planar projection puts its
 * image. Comparison gives a sign that flips when the sides are swapped, and operator< builds on
 * the same order so that materials can be kept in a sorted set. Layers are held by reference and
 * told apart as objects, not by content. The projection is followed from its unit square through
 * scale, turn and shift to the camera that an image sets up.
 */
#include "Patinor/Blinn.h"
#include "Patinor/Layered.h"
#include "Patinor/PlanarProjection.h"
#include "Raster/Image.h"
#include "Resources/Images/UniqueImageKeyData.h"

#include <gtest/gtest.h>

#include <set>

using namespace zoMAT;

namespace {

// Orders by the materials themselves, not by the references' addresses. Both sides are
// dereferenced, so a null reference must not get into the set.
struct Less {
    bool operator()(const hy::Reference<const Material>& a,
                    const hy::Reference<const Material>& b) const
    {
        return *a < *b;
    }
};

} // namespace

TEST(Materials, OrderByClassThenByContent)
{
    const hy::Reference<const Material> blinn = hy::make<Blinn>(), other = hy::make<Blinn>();
    const hy::Reference<const Material> projection = hy::make<PlanarProjection>();

    EXPECT_EQ(blinn->compare(*blinn), 0);
    EXPECT_EQ(blinn->compare(*other), -other->compare(*blinn));
    EXPECT_EQ(blinn->compare(*projection), -projection->compare(*blinn));
    EXPECT_NE(blinn->compare(*projection), 0);

    auto one = hy::make<Layered>(), two = hy::make<Layered>(), same = hy::make<Layered>();
    one->addLayer(other);
    two->addLayer(blinn);
    two->addLayer(projection);
    same->addLayer(blinn);
    same->addLayer(projection);
    EXPECT_EQ(one->compare(*two), -1) << "fewer layers first, whatever they are";
    EXPECT_EQ(two->compare(*one), 1);
    // Separate objects, but with the same two layers in the same order, and that makes them equal.
    EXPECT_TRUE(*two == *same);

    same->removeLayer(projection);
    same->addLayer(other);
    // Both have two layers and share the first, so the second one decides: projection against
    // other.
    EXPECT_NE(two->compare(*same), 0);
    EXPECT_EQ(two->compare(*same), -same->compare(*two));

    const std::set<hy::Reference<const Material>, Less> set{blinn, other, projection, one, two};
    // blinn and other have equal contents and still count as two keys.
    EXPECT_EQ(set.size(), 5u);
}

TEST(Materials, LayersAreRemovedByIdentity)
{
    Layered layered;
    int emitted = 0;
    hyRTB::SignalClient client;
    layered.sigModified.addCallback(client, [&](Material*) { ++emitted; });

    const hy::Reference<const Material> first = hy::make<Blinn>(), twin = hy::make<Blinn>();
    layered.addLayer(first);
    layered.addLayer(twin);
    layered.removeLayer(hy::make<Blinn>());
    EXPECT_EQ(layered.size(), 2u) << "an equal material is another one";
    layered.removeLayer(first);
    ASSERT_EQ(layered.size(), 1u);
    EXPECT_EQ(layered.layers().front(), twin);
    layered.clear();
    EXPECT_EQ(layered.size(), 0u);
    // Two adds, two removals and the clear: the removal that found nothing signals as well.
    EXPECT_EQ(emitted, 5);
}

TEST(Materials, DestructionIsAnnounced)
{
    // Declared outside the inner scope, because the callback runs while the material is being
    // destroyed and still needs them.
    int destroyed = 0;
    hyRTB::SignalClient client;
    {
        Blinn blinn;
        blinn.sigDestroyed.addCallback(client, [&](Material*) { ++destroyed; });
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(PlanarProjection, TheImageSquareLiesOnThePlane)
{
    PlanarProjection projection;
    EXPECT_EQ(projection.camera().getViewport().size, hyLinear::Vector2(1, 1))
        << "no viewport before an image";

    // The unit square is centred on the frame's origin, translateZ in front of it.
    hyLinear::AffineMatrix worldToEye;
    projection.getWorldToEye(worldToEye);
    // The eye's origin, taken back through the inverse, lies over the middle of the square that
    // runs from 0 to 1.
    const auto corner = hyLinear::Point(0, 0, 0) * worldToEye.inverse();
    EXPECT_NEAR(corner.x, 0.5, 1e-12);
    EXPECT_NEAR(corner.y, 0.5, 1e-12);

    projection.setScale({4, 2, 7});
    projection.rotate(M_PI / 2);
    projection.translateZ(0.5);
    // translateZ adds to the distance: 0.5 was there before, and another 0.5 makes 1.
    EXPECT_NEAR(projection.getTranslateZ(), 1.0, 1e-12);
    // Step by step: (1, 1, 0) becomes (4, 2, 0), then (2, 1, 1), and the turn takes x, y to -y, x,
    // which gives (-1, 2, 1).
    const auto scaled = hyLinear::Point(1, 1, 0) * projection.getObjectMatrix();
    // Scaled to (4, 2), moved by (-2, -1, 1), then turned a quarter about z.
    EXPECT_NEAR(scaled.x, -1, 1e-12);
    EXPECT_NEAR(scaled.y, 2, 1e-12);
    EXPECT_NEAR(scaled.z, 1, 1e-12);

    int emitted = 0;
    hyRTB::SignalClient client;
    // Attached only now, so the scale and the moves above are not counted.
    projection.sigModified.addCallback(client, [&](Material*) { ++emitted; });
    projection.setImage(zoRES::UniqueImageKey::create(hy::make<zoRES::Byte4Image>(64, 32)));
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(projection.camera().getViewport().size, hyLinear::Vector2(64, 32));
    EXPECT_TRUE(projection.camera().getFrustum().orthographic);
    EXPECT_EQ(projection.camera().getFrustum().depthRange, hyLinear::Range1d(1e-4, 100));

    projection.setImage({});
    // Taking the image away is a change too and signals, though the camera keeps the old size.
    EXPECT_EQ(emitted, 2);
    EXPECT_EQ(projection.camera().getViewport().size, hyLinear::Vector2(64, 32))
        << "an empty image leaves the camera alone";
}
