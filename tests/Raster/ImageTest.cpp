#include "Raster/Operations.h"

#include <gtest/gtest.h>

using namespace hyImage;

namespace {

using Levels = std::vector<int>;

TypedImage<Byte4> imageOf(int width, const Levels& reds)
{
    TypedImage<Byte4> image(width, int(reds.size()) / width);
    for (size_t i = 0; i < reds.size(); ++i)
        image.pixels()[i] = {uint8_t(reds[i]), 10, 20, 255};
    return image;
}

Levels redsOf(const TypedImage<Byte4>& image)
{
    Levels reds;
    for (size_t i = 0; i < image.pixelCount(); ++i) {
        const Byte4 pixel = image.pixels()[i];
        EXPECT_TRUE(pixel == (Byte4{pixel.r, 10, 20, 255}));
        reds.push_back(pixel.r);
    }
    return reds;
}

} // namespace

TEST(Image, AViewSharesItsPixelsAndACopyOwnsThem)
{
    float values[12] = {};
    TypedImage<float> view(3, 2, values);
    view.at(1, 1) = 5.0f;
    EXPECT_EQ(values[8], 5.0f);
    EXPECT_EQ(view.byteSize(), sizeof values);

    const TypedImage<float> copy(view);
    values[8] = 6.0f;
    view.resize(0, 0);
    EXPECT_EQ(view.bytes(), nullptr);
    EXPECT_EQ(copy.at(1, 1), 5.0f);
}

TEST(Image, ResizingInterpolatesUpAndAveragesDown)
{
    EXPECT_EQ(redsOf(*resize(imageOf(2, {0, 200}), 4, 1, true)), (Levels{0, 50, 150, 200}));
    EXPECT_EQ(redsOf(*resize(imageOf(1, {0, 200}), 1, 4, true)), (Levels{0, 50, 150, 200}));
    EXPECT_EQ(redsOf(*resize(imageOf(2, {0, 200}), 4, 1, false)), (Levels{0, 0, 200, 200}));
    EXPECT_EQ(redsOf(*resize(imageOf(2, {0, 0, 0, 200}), 1, 1, true)), Levels{50});
    EXPECT_EQ(redsOf(*resize(imageOf(3, {1, 99, 7}), 3, 1, true)), (Levels{1, 99, 7}));
    EXPECT_EQ(resize(TypedImage<Byte4>(), 2, 2, true)->pixelCount(), 4u);
}

TEST(Image, FlippingReversesTheRows)
{
    auto image = imageOf(2, {1, 2, 3, 4, 5, 6});
    imageFlipVertical(image);
    EXPECT_EQ(redsOf(image), (Levels{5, 6, 3, 4, 1, 2}));
}
