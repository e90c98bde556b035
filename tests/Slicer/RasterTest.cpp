/*
 * Follows contours on their way to greyscale layer images at three levels: the spans that
 * RasterizeSlice emits, the PNG that LayerImage writes, and the batch task that delivers one PNG
 * for each slice. The helpers hang paths in a tree, collect spans, build the two settings
 * documents and decode a rendered image. Spans are compared with lists worked out by hand; the
 * image tests then take spans, single pixels or the measured area of a slice as their reference.
 */
#include "Keel/OS/MemoryIOStream.h"
#include "Slicer/ContourFixtures.h"
#include "Slicer/Raster/LayerImage.h"
#include "Slicer/Raster/RasterizeSlice.h"
#include "Slicer/Raster/RasterizeTask.h"
#include "Support/GreyPng.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace meshes;
using namespace zoSLC;
using hyUtil::JSON;

namespace {

using Spans = std::vector<std::array<int, 3>>;

// Hangs each path directly under a root that has no path of its own, so a contour lying inside
// another becomes its sibling and the tree says nothing about nesting.
hy::Reference<PathNode> treeOf(const PathList& paths)
{
    auto root = hy::make<PathNode>();
    for (const auto& path : paths) {
        root->addChild(hy::make<PathNode>());
        root->children().back()->setPath(path);
    }
    return root;
}

// Line n lies at origin.y + n * pixelSize, and columns count the same way from origin.x. Both the
// first and the last column of a span are lit.
Spans spansOf(const PathNode* root, const Point& origin, float pixelSize)
{
    Spans spans;
    RasterizeSlice(root, origin, pixelSize, [&](int line, int first, int last) {
        spans.push_back({line, first, last});
    }).rasterize();
    return spans;
}

JSON bed(double width, double depth)
{
    return JSON::Object{
        {"build_volume", JSON::Object{{"bed_size", JSON::Array{width, depth, 10}}}}};
}

JSON image(int width, int height, bool smooth, bool variableExposure = false)
{
    return JSON::Object{{"img_width", width},
                        {"img_height", height},
                        {"antialias_image_boundary", smooth},
                        {"variable_strength_exposure", variableExposure}};
}

GreyPng render(const PathNode* root, const JSON& printerType, const JSON& settings)
{
    hyOS::MemoryIOStream stream;
    EXPECT_FALSE(LayerImage(root, {printerType, settings}).writePng(stream));
    return GreyPng(stream.bytes());
}

} // namespace

TEST(RasterizeSlice, SpansIncludeBothEndColumnsAndTheLowerEdge)
{
    const struct {
        PathList paths;
        Spans spans;
    } slices[] = {
        {{}, {}},
        {{polygon({{0, 1, 0}, {4, 1, 0}, {2, 1, 0}})}, {}},
        {{rectangle(0, 0, 4, 2)}, {{0, 0, 4}, {1, 0, 4}}},
        {{rectangle(-0.5, -1, 0.5, 0)}, {{-1, -1, 1}}},
        {{polygon({{2, 0, 0}, {4, 2, 0}, {0, 2, 0}})}, {{0, 2, 2}, {1, 1, 3}}},
        {{rectangle(0, 0, 9, 2), rectangle(2, 0.5, 7, 1.5), rectangle(4, 0.7, 5, 1.2)},
         {{0, 0, 9}, {1, 0, 2}, {1, 4, 5}, {1, 7, 9}}},
        {{polygon({{0, 0, 0}, {6, 0, 0}, {0, 3, 0}, {6, 3, 0}})},
         {{0, 0, 6}, {1, 2, 4}, {2, 2, 4}}},
    };
    for (const auto& [paths, spans] : slices)
        EXPECT_EQ(spansOf(treeOf(paths).get(), {}, 1), spans);
    EXPECT_EQ(spansOf(nullptr, {}, 1), Spans());
}

TEST(RasterizeSlice, ThePointAtWhichAPathStartsMakesNoDifference)
{
    const auto comb = polygon(
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {4, 1, 0}, {5, 0, 0}, {6, 2, 0}, {0, 2, 0}});
    // Each pass moves the start on by one point, and the path goes round twice: eight passes as
    // built, eight after hole() was applied to it.
    for (int start = 0; start < 2 * comb->size(); ++start) {
        std::rotate(comb->points().begin(), comb->points().begin() + 1, comb->points().end());
        if (start == comb->size())
            hole(comb);
        EXPECT_EQ(spansOf(treeOf({comb}).get(), {0, 0.25, 0}, 1),
                  (Spans{{0, 0, 2}, {0, 5, 5}, {1, 0, 6}}));
    }
}

TEST(LayerImage, AgreesWithPaintingEverySampleAlsoBeyondItsEdges)
{
    constexpr int kWidth = 32, kHeight = 20;
    std::mt19937 random(1);
    // Reaches past the bed, which spans -16 to 16 and -12 to 12, so that spans beginning or ending
    // outside the image are clipped too.
    std::uniform_real_distribution<float> any(-22, 22);
    for (const auto& [samples, variable] : {std::pair{1, true}, {4, false}, {4, true}}) {
        std::vector<PointFlt> scribble(40);
        for (PointFlt& point : scribble)
            point = {any(random), any(random), 0};
        const auto tree = treeOf({polygon(scribble)});

        // Four samples a quarter pixel apart sit at -0.375, -0.125, 0.125 and 0.375, so the shift
        // centres them on the position that a single sample would take.
        const double shift = samples == 1 ? 0 : -0.375;
        // A set, because spans that meet or overlap may name a sample twice and it must count
        // once.
        std::set<std::pair<int, int>> lit;
        for (const auto& [line, first, last] :
             spansOf(tree.get(), {-16 + shift, -12 + shift, 0}, 1.0f / samples)) {
            for (int column = first; column <= last; ++column)
                lit.insert({column, line});
        }

        const GreyPng png =
            render(tree.get(), bed(kWidth, 24), image(kWidth, kHeight, samples > 1, variable));
        for (int pixel = 0; pixel < kWidth * kHeight; ++pixel) {
            const int x = pixel % kWidth, y = pixel / kWidth;
            double share = 0;
            for (int i = 0; i < samples * samples; ++i)
                share += lit.count({x * samples + i % samples, y * samples + i / samples});
            share /= samples * samples;
            ASSERT_EQ(png.at(x, kHeight - 1 - y), int(255 * (variable ? std::sqrt(share) : share)));
        }
    }
}

TEST(LayerImage, ShowsAnLFromAboveAndUnmirrored)
{
    const auto letter = treeOf(
        {polygon({{-3, -3, 0}, {3, -3, 0}, {3, -1, 0}, {-1, -1, 0}, {-1, 3, 0}, {-3, 3, 0}})});
    // A pixel is 0.1 wide here, so (30, 20) is the point (-2, 1.9) in the upright and (70, 60) is
    // (2, -2.1) in the foot. A flip in either direction would darken one of the lit samples.
    const GreyPng png = render(letter.get(), bed(10, 8), image(100, 80, true));
    EXPECT_EQ(png.at(30, 20), 255);
    EXPECT_EQ(png.at(30, 60), 255);
    EXPECT_EQ(png.at(70, 60), 255);
    EXPECT_EQ(png.at(70, 20), 0);
}

TEST(LayerImage, ReportsAStreamThatFails)
{
    struct FullStream : hyOS::MemoryIOStream {
        hyUtil::Error write(const void*, size_t, size_t*) override { return {28, "full"}; }
    } stream;
    EXPECT_TRUE(LayerImage(nullptr, {bed(1, 1), image(4, 4, false)}).writePng(stream));
}

TEST(RasterizeTask, EverySliceArrivesOnceWithItsAreaLit)
{
    const auto slicing = sliced(torus(), -0.5, 0.5, 0.125);
    std::vector<std::vector<hy::Reference<hyThread::Buffer>>> received(8);
    auto batch = hyUtil::ThreadedTaskQueue::get().openBatch();
    batch.add(std::make_unique<RasterizeTask>(
        slicing.get(), [&](int slice, auto png) { received.at(slice).push_back(png); }, bed(4, 3),
        image(400, 300, true)));
    batch.run();

    // Makes sure that a slice without a tree is among the eight. For an area of 0 the tolerance
    // below is 0 as well, so such an image must be entirely black.
    EXPECT_FALSE(slicing->getSlice(0));
    for (int slice = 0; slice < 8; ++slice) {
        ASSERT_EQ(received[slice].size(), 1u);
        const double area = areaOf(slicing->getSlice(slice));
        // 400 pixels across a bed 4 wide make a pixel 0.01 by 0.01, hence the factor 1e-4.
        EXPECT_NEAR(GreyPng(received[slice][0]->view()).litArea() * 1e-4, area, 0.01 * area);
    }
}

TEST(RasterizeTask, RefusesSizesThatAreNotPositive)
{
    // The constructor itself has to throw, so the null slicing and the empty callback are never
    // put to use. The last pair has no bed size at all.
    const std::pair<JSON, JSON> documents[] = {{bed(1, 1), image(0, 4, false)},
                                               {bed(1, 1), image(4, -1, false)},
                                               {bed(0, 1), image(4, 4, false)},
                                               {JSON(), image(4, 4, false)}};
    for (const auto& [printerType, settings] : documents)
        EXPECT_THROW(RasterizeTask(nullptr, {}, printerType, settings), std::invalid_argument);
}
