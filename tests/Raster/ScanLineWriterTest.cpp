#include "Raster/ScanLineWriter.h"

#include "Keel/OS/MemoryIOStream.h"
#include "Support/GreyPng.h"

#include <gtest/gtest.h>

#include <random>

using namespace hyImage;

namespace {

SourceImgInfo grey(int width, int height)
{
    return {width, height, 1, 8, width, height, false};
}

// `pixels` has its top row first.
std::string encode(const std::vector<uint8_t>& pixels, int width)
{
    const int height = int(pixels.size()) / width;
    hyOS::MemoryIOStream stream;
    ScanLineWriter writer(stream, grey(width, height));
    for (int row = height - 1; row >= 0; --row)
        EXPECT_FALSE(writer.write(&pixels[size_t(row) * width]));
    EXPECT_FALSE(writer.finish());
    return stream.bytes();
}

} // namespace

TEST(ScanLineWriter, RunsOfEveryLengthAndLevelReadBack)
{
    std::mt19937 random(1);
    std::vector<uint8_t> pixels;
    for (int length = 1; length <= 600; ++length)
        pixels.insert(pixels.end(), length, uint8_t(length));
    for (int i = 0; i < 5000; ++i)
        pixels.push_back(uint8_t(random()));
    pixels.insert(pixels.end(), 70000, 255);
    pixels.insert(pixels.end(), 140000, 0);

    for (int width : {1, 67, 1000, 200000}) {
        std::vector<uint8_t> image = pixels;
        image.resize((image.size() + width - 1) / width * width, 9);
        const GreyPng decoded(encode(image, width));
        EXPECT_EQ(decoded.width, width);
        EXPECT_TRUE(decoded.pixels == image) << width;
    }
}

TEST(ScanLineWriter, ADarkLayerIsSmall)
{
    EXPECT_LT(encode(std::vector<uint8_t>(2560 * 1440), 2560).size(), 6000u);
}

TEST(ScanLineWriter, ReportsWrongRowCountsFormatsAndAFailingStream)
{
    struct FullStream : hyOS::MemoryIOStream {
        hyUtil::Error write(const void*, size_t, size_t*) override { return {28, "full"}; }
    } stream;
    const uint8_t row[6] = {};

    ScanLineWriter writer(stream, grey(2, 2));
    EXPECT_FALSE(writer.write(row));
    EXPECT_EQ(writer.finish().message(), "The image lacks rows");
    EXPECT_FALSE(writer.write(row));
    EXPECT_TRUE(writer.write(row));
    EXPECT_EQ(writer.finish().message(), "full");

    EXPECT_TRUE(ScanLineWriter(stream, {2, 2, 3, 8, 2, 2, false}).write(row));
}
