/*
 * Checks the Blinn material: how a colour and a point (u, v) turn into shading values, how a
 * texture turns into a bump map, and which changes are signalled. The shading getters are read
 * after the colour or its point is set, and compared with numbers worked out from u and v. Bump
 * maps are fetched through their image key and read as raw floats. Signals count only from the
 * moment a counter is attached, so what is set up before it does not show.
 */
#include "Patinor/Blinn.h"

#include "Raster/Image.h"
#include "Resources/Images/UniqueImageKeyData.h"

#include <gtest/gtest.h>

#include <cmath>

using hyImage::Byte4;
using hyUtil::Color;
using zoMAT::Blinn;

namespace {

constexpr double kTolerance = 1e-6;

// Alpha is not compared; `what` names the colour when a channel fails.
void expectColor(const Color& actual, const Color& expected, const char* what)
{
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << what;
}

// `pixels` must hold width * height entries, row by row: the copy goes by the vector's length, not
// by the image's size.
zoRES::ImageKey imageKey(int width, int height, const std::vector<Byte4>& pixels)
{
    auto image = hy::make<zoRES::Byte4Image>(width, height);
    std::copy(pixels.begin(), pixels.end(), image->pixels());
    return zoRES::UniqueImageKey::create(image);
}

// The two slopes of every pixel of a texture's bump map.
std::vector<float> bumpsOf(int width, int height, const std::vector<Byte4>& pixels)
{
    Blinn blinn;
    blinn.setTexture(imageKey(width, height, pixels), hyOS::Uuid());
    const auto image = zoRES::imageOf(blinn.getBumpMap());
    if (!image || image->pixelType() != hyImage::PixelType::Float2)
        return {};
    // A Float2 pixel is two floats: pixel i has its horizontal slope at 2 * i and its vertical one
    // at 2 * i + 1.
    const auto* values = reinterpret_cast<const float*>(image->bytes());
    return std::vector<float>(values, values + image->pixelCount() * 2);
}

// Counts sigModified from construction on. The callback holds this object's address, so the
// counter must stay where it was built.
struct Emissions {
    explicit Emissions(zoMAT::Material& material)
    {
        material.sigModified.addCallback(client, [this](zoMAT::Material*) { ++count; });
    }
    hyRTB::SignalClient client;
    int count = 0;
};

} // namespace

TEST(Blinn, TheColourPointGivesTheShading)
{
    // The scalars of a new material are those of the point (0.2, 0.2): the rolloff is 0.7 * (1 -
    // 0.2) = 0.56 and the eccentricity 0.75 - 0.5 * 0.2 = 0.65.
    const Blinn grey;
    EXPECT_NEAR(grey.getGloss(), 0.2, kTolerance);
    EXPECT_NEAR(grey.getSpecularity(), 0.2, kTolerance);
    EXPECT_NEAR(grey.getSpecRolloff(), 0.56, kTolerance);
    EXPECT_NEAR(grey.getEccentricity(), 0.65, kTolerance);
    EXPECT_NEAR(grey.getReflectivity(), 0.68 * 0.2, kTolerance);
    expectColor(grey.getDiffuseColor(), {0.5f, 0.5f, 0.5f}, "diffuse grey");
    expectColor(grey.getSpecularColor(), {0.62f, 0.62f, 0.62f}, "specular grey");

    // At the metallic, glossy corner the highlight and the surface change places.
    Blinn red;
    red.setColor(Color::red);
    red.setColorUV({1, 1});
    expectColor(red.getSecondaryColor(), {0.25f, 0, 0}, "secondary");
    expectColor(red.getDiffuseColor(), {0.25f, 0, 0}, "diffuse red");
    expectColor(red.getSpecularColor(), {1, 0, 0}, "specular red");
    EXPECT_NEAR(red.getGloss(), 1, kTolerance);
    EXPECT_NEAR(red.getSpecularity(), 1, kTolerance);
    // With u = 1 the rolloff is 0.7 * (1 - 1) = 0 and the eccentricity 0.75 - 0.5 = 0.25.
    EXPECT_NEAR(red.getSpecRolloff(), 0, kTolerance);
    EXPECT_NEAR(red.getEccentricity(), 0.25, kTolerance);
    EXPECT_NEAR(red.getReflectivity(), 0.68, kTolerance);

    // u = 0.5 lies in the lower half of the grid, so nothing is blended yet.
    red.setColorUV({0.5, 0});
    expectColor(red.getDiffuseColor(), {1, 0, 0}, "diffuse at the middle");
    expectColor(red.getSpecularColor(), {1, 0, 0}, "specular at the middle");
}

TEST(Blinn, ScalarsFollowTheirPlanesEverywhere)
{
    Blinn blinn;
    // The points lie on both sides of u = 0.5, where the colours start to blend. The scalars must
    // not bend there: at u = 0.7 the rolloff is still 0.7 * 0.3 = 0.21.
    for (double u : {0.0, 0.1, 0.5, 0.7, 1.0}) {
        for (double v : {0.0, 0.3, 1.0}) {
            blinn.setColorUV({u, v});
            EXPECT_NEAR(blinn.getGloss(), v, kTolerance) << u << " " << v;
            EXPECT_NEAR(blinn.getSpecularity(), u, kTolerance) << u << " " << v;
            EXPECT_NEAR(blinn.getSpecRolloff(), 0.7 * (1 - u), kTolerance) << u << " " << v;
            EXPECT_NEAR(blinn.getEccentricity(), 0.75 - 0.5 * u, kTolerance) << u << " " << v;
            EXPECT_NEAR(blinn.getReflectivity(), 0.68 * v, kTolerance) << u << " " << v;
        }
    }
}

TEST(Blinn, ChangesEmitOnceExceptTheReflection)
{
    Blinn blinn;
    Emissions emitted(blinn);
    const Color before = blinn.getDiffuseColor();
    const double gloss = blinn.getGloss();

    // The texture has a point of its own: moving it is a change, but the shading follows the
    // colour's point and stays.
    blinn.setTextureUV({0.3, 0.9});
    EXPECT_EQ(emitted.count, 1);
    EXPECT_EQ(blinn.getDiffuseColor(), before);
    EXPECT_EQ(blinn.getGloss(), gloss);

    Blinn twin;
    twin.setTextureUV({0.3, 0.9});
    EXPECT_TRUE(blinn == twin);
    // The static type decides what == means: as Blinn the contents are compared, while through the
    // base two separate objects differ even with equal contents.
    EXPECT_FALSE(static_cast<const zoMAT::Material&>(blinn) == twin) << "distinct objects";

    // The reflection is set without a signal, so the count stays at 1, yet it takes part in the
    // comparison. Clearing it does signal. The id passed is the twin's own, so only the image
    // differs.
    blinn.setReflection(imageKey(1, 1, {{1, 1, 1, 255}}), twin.getReflectionId());
    EXPECT_EQ(emitted.count, 1);
    EXPECT_FALSE(blinn == twin);
    blinn.clearReflection();
    EXPECT_EQ(emitted.count, 2);
    EXPECT_TRUE(blinn == twin);

    const Blinn flagged(true);
    EXPECT_TRUE(Blinn() == flagged) << "the flag is not compared";
    Blinn nan;
    // NaN is unequal to itself, and this carries over to the material: == takes no short cut for
    // the same object.
    nan.setColor({NAN, 0, 0, 1});
    EXPECT_FALSE(nan == nan);
}

TEST(Blinn, AnEmptyTextureClearsButKeepsTheId)
{
    Blinn blinn;
    blinn.setTexture(imageKey(1, 1, {{9, 9, 9, 255}}), hyOS::Uuid(1, 2, 3, 4));
    EXPECT_TRUE(blinn.getTexture());
    EXPECT_TRUE(blinn.getBumpMap());

    Emissions emitted(blinn);
    // The key is empty but the id is new: the texture and its bump map go, the new id is stored,
    // and all of it makes one signal.
    blinn.setTexture({}, hyOS::Uuid(5, 6, 7, 8));
    EXPECT_FALSE(blinn.getTexture());
    EXPECT_FALSE(blinn.getBumpMap());
    EXPECT_EQ(blinn.getTextureId(), hyOS::Uuid(5, 6, 7, 8));
    EXPECT_EQ(emitted.count, 1);
}

TEST(Blinn, TheBumpMapIsTheSlopeOfTheBrightness)
{
    const Byte4 dark{0, 0, 0, 255}, bright{255, 255, 255, 255};

    // Both horizontal neighbours of a pixel in a two-wide image are the same pixel.
    for (float value : bumpsOf(2, 1, {dark, bright}))
        EXPECT_FLOAT_EQ(value, 0.5f);
    for (float value : bumpsOf(3, 3, std::vector<Byte4>(9, {77, 10, 200, 255})))
        EXPECT_FLOAT_EQ(value, 0.5f);

    // dark, dark, bright: at the first pixel the right neighbour is dark and the left (wrapped)
    // one bright, at the second the right one is bright.
    const std::vector<float> row = bumpsOf(3, 1, {dark, dark, bright});
    ASSERT_EQ(row.size(), 6u);
    // The values fit 0.5 + (left - right) / 2, with brightness from 0 to 1: first 0.5 + (1 - 0) /
    // 2 = 1, then 0.5 + (0 - 1) / 2 = 0. The bright pixel has dark on both sides, as its right
    // neighbour wraps to the first, and gives 0.5.
    EXPECT_FLOAT_EQ(row[0], 1.0f);
    EXPECT_FLOAT_EQ(row[2], 0.0f);
    EXPECT_FLOAT_EQ(row[4], 0.5f);
    EXPECT_FLOAT_EQ(row[1], 0.5f) << "a single row has no vertical slope";

    const std::vector<float> column = bumpsOf(1, 3, {dark, dark, bright});
    ASSERT_EQ(column.size(), 6u);
    // The same row stood on end: the odd entries carry the slope now, and the first pixel wraps to
    // the bright last one.
    EXPECT_FLOAT_EQ(column[1], 1.0f);
    EXPECT_FLOAT_EQ(column[3], 0.0f);
}

TEST(Blinn, ATextureWithoutImageGivesAFlatBumpMap)
{
    Blinn blinn;
    // The key does hold an image, but one of single bytes, not Byte4. The bump map is then one
    // pixel without slope rather than an empty key.
    blinn.setTexture(zoRES::UniqueImageKey::create(hy::make<hyImage::TypedImage<uint8_t>>(4, 4)),
                     hyOS::Uuid());
    const auto image = zoRES::imageOf(blinn.getBumpMap());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixelCount(), 1u);
    const auto* values = reinterpret_cast<const float*>(image->bytes());
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    EXPECT_FLOAT_EQ(values[1], 0.5f);
}
