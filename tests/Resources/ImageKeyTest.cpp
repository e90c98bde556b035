/*
 * Checks image keys: how they compare, what they remember about their images, and how images move
 * between memory and the page store. The tests wrap a small filled image in a key, often hand that
 * key to a generator, and compare the resulting bytes or size with worked values. The fixture
 * supplies the cache, whose budget the tests lower to force images out. Keys built from a file
 * name or generator can be made again from that recipe, whereas a unique key's pixels must be kept
 * or paged, and the later tests turn on that difference.
 */
#include "Resources/Images/FilenameImageKeyData.h"
#include "Resources/Images/Generators.h"
#include "Resources/Images/ProceduralImageKeyData.h"
#include "Resources/Images/UniqueImageKeyData.h"
#include "Resources/ObjectKeys.h"
#include "ResourcesFixture.h"
#include "Trellis/Services/Domain.h"

#include <cmath>

using namespace zoRES;
using hyImage::Byte4;
using hyUtil::Color;
using Images = ResourcesFixture;
using Generator = hy::Reference<ImageGenerator>;

namespace {

// The image becomes the generator's sole input, under a unique key that takes over the reference.
ImageKey generated(const Generator& generator, hy::Reference<hyImage::Image> input)
{
    return ProceduralImageKey::create(generator, UniqueImageKey::create(std::move(input)));
}

} // namespace

TEST_F(Images, KeysAreEqualWhenTheirRecipesAre)
{
    // The second argument is a size hint that takes no part in equality: hints of 1000 and 0 give
    // equal keys, and the hint is what getPredeterminedSize returns.
    const ImageKey file = FilenameImageKey::create(L"a.png", 1000);
    EXPECT_EQ(file, FilenameImageKey::create(L"a.png", 0));
    EXPECT_EQ(file.getKeyData()->getPredeterminedSize(), 1000u);

    const auto image = filledImage(1, 1);
    // Calling this twice allocates new generators, so equality between the two lists has to come
    // from their settings and not from shared pointers. Neighbouring entries differ in one
    // respect: no input against an empty key, one input against two, red against blue, or 1 by 2
    // against 2 by 1.
    const auto recipes = [&] {
        return ImageKeys{
            file,
            FilenameImageKey::create(L"b.png", 0),
            ProceduralImageKey::create(hy::make<PremultAlphaGenerator>()),
            ProceduralImageKey::create(hy::make<PremultAlphaGenerator>(), ImageKey()),
            ProceduralImageKey::create(hy::make<PremultAlphaGenerator>(), file),
            ProceduralImageKey::create(hy::make<PremultAlphaGenerator>(), file, file),
            ProceduralImageKey::create(hy::make<ReplaceColorGenerator>(Color::red), file),
            ProceduralImageKey::create(hy::make<ReplaceColorGenerator>(Color::blue), file),
            ProceduralImageKey::create(hy::make<MultColorGenerator>(Color::red), file),
            ProceduralImageKey::create(hy::make<SolidColorGenerator>(Color::red, 1, 2)),
            ProceduralImageKey::create(hy::make<SolidColorGenerator>(Color::red, 2, 1)),
        };
    };
    const ImageKeys keys = recipes();
    EXPECT_EQ(keys, recipes());
    // The set would merge keys that its ordering cannot tell apart, so the eleven recipes must
    // also differ under that ordering.
    EXPECT_EQ(std::set<ImageKey>(keys.begin(), keys.end()).size(), keys.size());
    // Two unique keys differ even when they hold the same image.
    EXPECT_NE(UniqueImageKey::create(image), UniqueImageKey::create(image));

    zoSupport::Domain one;
    zoSupport::Domain other;
    const auto domainKey = hyKRCache::Key<DomainKeyData>::create(&one);
    EXPECT_EQ(domainKey, hyKRCache::Key<DomainKeyData>::create(&one));
    EXPECT_NE(domainKey, hyKRCache::Key<DomainKeyData>::create(&other));
    EXPECT_EQ(domainKey.access()->get(), &one);
}

TEST_F(Images, FactsAreKeptWhenTheImageIsEvicted)
{
    root.write("a.png", png(100, 50));
    const ImageKey key = FilenameImageKey::create(path("a.png"), 0);
    EXPECT_EQ(key->xSize(), 100);
    // 100 * 50 pixels of 4 bytes make 20000, and the cache counts 40 bytes more for the entry.
    EXPECT_EQ(cache.getMemoryUsed(), 20040u);

    // A zero budget drops the image, yet the key still answers its height, and the memory in use
    // stays at 0.
    cache.setMemoryBudget(0);
    EXPECT_EQ(key->ySize(), 50);
    EXPECT_EQ(cache.getMemoryUsed(), 0u);
    EXPECT_EQ(FilenameImageKey::create(path("missing.png"), 0)->xSize(), 0);

    // Premultiplied colour cannot exceed its alpha. Blue 30 fits under alpha 30 but not under 29,
    // so one unit decides the answer.
    EXPECT_TRUE(UniqueImageKey::create(filledImage(2, 1, {10, 20, 30, 30}))->hasPremultAlpha());
    EXPECT_FALSE(UniqueImageKey::create(filledImage(2, 1, {10, 20, 30, 29}))->hasPremultAlpha());
}

TEST_F(Images, GeneratorsComputeTheirPixels)
{
    // Channels are clamped and then cut down, so 0.5 gives 127, 2 gives 255, and both -1 and NaN
    // give 0. Replacing and multiplying keep the input's alpha and ignore the colour's. The
    // premultiplied values fit c * a / 256 rounded down: 255 * 255 / 256 gives 254, even at full
    // alpha. The solid colour ignores its input and brings its own 3 by 2 size, which has to match
    // the images compared below.
    const struct {
        Generator generator;
        Byte4 input;
        Byte4 output;
    } cases[] = {
        {new ReplaceColorGenerator(Color{1, 0.5f, 0, 0.2f}), {9, 9, 9, 77}, {255, 127, 0, 77}},
        {new ReplaceColorGenerator(Color{2, -1, NAN, 1}), {9, 9, 9, 77}, {255, 0, 0, 77}},
        {new MultColorGenerator(Color{0.5f, 2, 1, 0}), {200, 200, 7, 99}, {100, 255, 7, 99}},
        {new PremultAlphaGenerator, {255, 128, 0, 255}, {254, 127, 0, 255}},
        {new PremultAlphaGenerator, {255, 255, 255, 0}, {0, 0, 0, 0}},
        {new SolidColorGenerator(Color{1, 0, 7, 0.5f}, 3, 2), {}, {255, 0, 255, 127}},
    };
    for (const auto& [generator, input, output] : cases) {
        const auto image = imageOf(generated(generator, filledImage(3, 2, input)));
        EXPECT_EQ(bytesOf(image), bytesOf(filledImage(3, 2, output)));
    }
    // The keys were temporaries, so nothing is left charged to the cache.
    EXPECT_EQ(cache.getMemoryUsed(), 0u);
}

TEST_F(Images, ResizingRoundsHalvesToEvenButNeverToNothing)
{
    using Size = std::pair<int, int>;
    // Resampling brings the longer side to the given length, so 200 by 100 becomes 64 by 32.
    // Halving 5 by 3 gives 2.5 and 1.5, which both round to the even 2. A side that would round to
    // 0, such as 2 * 0.1, stays at 1.
    const std::tuple<Generator, Size, Size> cases[] = {
        {new ResampleGenerator(64), {200, 100}, {64, 32}},
        {new ResampleGenerator(64), {100, 200}, {32, 64}},
        {new ResampleGenerator(8), {100, 1}, {8, 1}},
        {new ScaleGenerator(2), {15, 7}, {30, 14}},
        {new ScaleGenerator(0.5), {5, 3}, {2, 2}},
        {new ScaleGenerator(0.1), {40, 2}, {4, 1}},
    };
    for (const auto& [generator, from, to] : cases) {
        const ImageKey key = generated(generator, filledImage(from.first, from.second));
        EXPECT_EQ(Size(key->xSize(), key->ySize()), to);
    }
}

TEST_F(Images, SizesAreKnownBeforehandAndDoNotOverflow)
{
    const ImageKeys file{FilenameImageKey::create(L"a.png", 100)};
    // The factor applies to both sides: 100 * 1.5 * 1.5 = 225.
    EXPECT_EQ(ScaleGenerator(1.5).getPredeterminedSize(file), 225u);
    // 65536 * 65536 pixels of 4 bytes are 2^34, which would wrap to 0 in 32 bits.
    EXPECT_EQ(ResampleGenerator(65536).getPredeterminedSize({}), uint64_t{1} << 34);
    EXPECT_FALSE(PremultAlphaGenerator().hasPredeterminedSize({UniqueImageKey::create(nullptr)}));
}

TEST_F(Images, AnUnusableInputGivesNoImage)
{
    // In order: no input, an empty key, a key to a null image, an image without width, and pixels
    // that are not Byte4.
    const ImageKeys inputs[] = {
        {},
        {ImageKey()},
        {UniqueImageKey::create(nullptr)},
        {UniqueImageKey::create(filledImage(0, 5))},
        {UniqueImageKey::create(hy::make<hyImage::TypedImage<float>>(2, 2))},
    };
    const Generator generators[] = {new ReplaceColorGenerator(Color::red),
                                    new MultColorGenerator(Color::red), new PremultAlphaGenerator,
                                    new ResampleGenerator(4), new ScaleGenerator(2)};
    for (const Generator& generator : generators) {
        for (const ImageKeys& input : inputs)
            EXPECT_FALSE(imageOf(ProceduralImageKey::create(generator, input)));
    }
}

TEST_F(Images, UniqueImagesGoToDiskAndComeBack)
{
    // The images take (10 + i) * 20 * 4 bytes, from 800 to 1520 and 11600 together, so a budget of
    // 2000 cannot hold them. Reading the early ones back pushes the last ones out before their
    // turn comes. Differing widths and first bytes would reveal a page returned for the wrong key.
    cache.setMemoryBudget(2000);
    ImageKeys keys;
    for (uint8_t i = 0; i < 10; ++i) {
        keys.push_back(UniqueImageKey::create(filledImage(10 + i, 20, {i, 1, 2, 3})));
        keys.back().access();
    }
    for (uint8_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(keys[i].getShim()->isPagedOut());
        EXPECT_EQ(bytesOf(imageOf(keys[i])), bytesOf(filledImage(10 + i, 20, {i, 1, 2, 3})));
    }
}

TEST_F(Images, AnImageThatCannotSafelyBePagedStays)
{
    // This reference outlives the eviction, so the image must remain usable through it.
    const auto held = filledImage(3, 2);
    const ImageKey heldKey = UniqueImageKey::create(held);
    const ImageKey floats = UniqueImageKey::create(hy::make<hyImage::TypedImage<float>>(2, 2));
    heldKey.access();
    floats.access();
    cache.setMemoryBudget(0);
    EXPECT_EQ(held->width(), 3);
    EXPECT_TRUE(floats.getShim()->isInMemory());

    // One byte less than the 32 that a 3 by 2 image needs as a page, so the write fails and the
    // pixels must still be readable through the key.
    useMemoryStore().writableBytes = 8 + 23;
    const ImageKey unwritable = UniqueImageKey::create(filledImage(3, 2));
    unwritable.access();
    cache.setMemoryBudget(0);
    EXPECT_EQ(bytesOf(imageOf(unwritable)), bytesOf(held));
}

TEST_F(Images, ACutPageGivesNoImage)
{
    MemoryPageStore& store = useMemoryStore();
    const ImageKey key = UniqueImageKey::create(filledImage(3, 2));
    key.access();
    cache.setMemoryBudget(0);
    // 3 * 2 * 4 = 24 bytes of pixels follow 8 others. Cutting to 31 loses just the last byte, and
    // the key then gives no image, not a partial one.
    ASSERT_EQ(store.lastPage->totalSize(), 4u + 4 + 24);
    store.lastPage->setBlocks(store.lastPage->bytes().substr(0, 31));
    EXPECT_FALSE(imageOf(key));
}
