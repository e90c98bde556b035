/*
 * Tests three steps that work on a model's arrays: shuffling bytes into planes, coding tiles
 * through an image interface, and renumbering vertices by first use. Each learns an array's shape
 * from the buffers or tiles that name its id, so the tests build small models whose ids match the
 * order in which arrays are added. Shuffling and encoding write to a separate output, while their
 * inverses work in place, which is why a result is swapped into the model before it is undone.
 * Refused input must leave its array and output as they were.
 */
#include "Bolt/Transforms.h"

#include "BoltFixture.h"
#include "Resources/Platform/DesktopImageIO.h"

using namespace zoBLT;
using namespace boltTest;

namespace {

// A model of one object whose index and attribute arrays are the given ones.
hy::Reference<Model>
objectModel(hy::Reference<IndexBuffer> indices, hy::Reference<Array> indexArray,
            std::vector<std::pair<hy::Reference<AttribBuffer>, hy::Reference<Array>>> attribs = {})
{
    auto model = hy::make<Model>();
    auto object = hy::make<Object>();
    object->setIndexBuffer(indices);
    // An array's id is its position in the model, so the indices get id 0 and the attributes 1, 2
    // and so on. The buffers passed in must already carry these ids.
    model->addArray(indexArray);
    for (auto& [attrib, array] : attribs) {
        object->addAttribBuffer(attrib);
        model->addArray(array);
    }
    model->addObject(object);
    return model;
}

// The size counts indices, not bytes, and the default id fits the first array of objectModel.
hy::Reference<IndexBuffer> indexBuffer(Format format, int size, int id = 0)
{
    return hy::make<IndexBuffer>(id, IndexType::Triangles, format, size);
}

// The size counts vertices, so the array needs size x dimension x component bytes.
hy::Reference<AttribBuffer> attribBuffer(int id, int dimension, int size,
                                         Format format = Format::Single)
{
    return hy::make<AttribBuffer>(id, "position", format, dimension, size, hy::vector<double>{});
}

Bytes shuffled(const Model& model, int id)
{
    // Starts with a stray byte, so a shuffle that appended to its output instead of replacing it
    // would show.
    Bytes out{0xEE};
    EXPECT_TRUE(ShuffleArray(model).shuffle(out, model.getArrays()[id]));
    return out;
}

} // namespace

TEST(Bolt, IndicesShuffleAsDeltasInBytePlanes)
{
    // Each index is stored less its position: 5 - 0, 6 - 1 and 8 - 2 give 5, 5, 6. All low bytes
    // come first, then all high bytes, here zero.
    const auto model = objectModel(indexBuffer(Format::Uint16, 3), arrayOf<uint16_t>({5, 6, 8}));
    EXPECT_THAT(shuffled(*model, 0), testing::ElementsAre(5, 5, 6, 0, 0, 0));
    const ShuffleArray shuffle(*model);
    auto array = model->getArrays()[0];
    Bytes out;
    shuffle.shuffle(out, array);
    EXPECT_THAT(valuesOf<uint16_t>(*array), testing::ElementsAre(5, 6, 8)); // a copy was shuffled
    // Puts the shuffled bytes in the array's place, as if they had just been read from a file.
    Array stored(out.data(), out.size());
    array->swap(stored);
    ASSERT_TRUE(shuffle.unshuffle(array));
    EXPECT_THAT(valuesOf<uint16_t>(*array), testing::ElementsAre(5, 6, 8));

    const auto wide = objectModel(indexBuffer(Format::Uint32, 4), arrayOf<uint32_t>({0, 1, 2, 3}));
    // Indices that count up from zero leave nothing but zeros, four planes of four bytes.
    EXPECT_EQ(shuffled(*wide, 0), Bytes(16, 0));
    const auto narrow = objectModel(indexBuffer(Format::Uint8, 3), arrayOf<uint8_t>({0, 0, 7}));
    // The subtraction wraps within the index width: 0 - 1 gives 255, and 7 - 2 gives 5.
    EXPECT_THAT(shuffled(*narrow, 0), testing::ElementsAre(0, 255, 5));
}

TEST(Bolt, AttributesShuffleComponentByComponentAndKeepTheirTail)
{
    // Two vertices of three floats, whose low bytes are 1 to 6, and two bytes past the shape.
    Bytes values(26, 0);
    // Byte 4 x v is the first byte of float v. The vertices are therefore x0, y0, z0 = 1, 2, 3 and
    // x1, y1, z1 = 4, 5, 6.
    for (int v = 0; v < 6; ++v)
        values[4 * v] = uint8_t(v + 1);
    values[24] = 0xAA;
    values[25] = 0xBB;
    // The empty index array is there to take id 0, so that the attribute array gets id 1.
    const auto model = objectModel(indexBuffer(Format::Uint16, 0), arrayOf<uint16_t>({}),
                                   {{attribBuffer(1, 3, 2), arrayOf<uint8_t>(values)}});
    const Bytes out = shuffled(*model, 1);
    ASSERT_EQ(out.size(), 26u);
    // Byte 0 of x0, x1, y0, y1, z0, z1.
    EXPECT_THAT(Bytes(out.begin(), out.begin() + 6), testing::ElementsAre(1, 4, 2, 5, 3, 6));
    // The shape covers 2 x 3 x 4 = 24 bytes, and what follows is passed through unchanged.
    EXPECT_THAT(Bytes(out.end() - 2, out.end()), testing::ElementsAre(0xAA, 0xBB));
    auto array = model->getArrays()[1];
    Array stored(out.data(), out.size());
    array->swap(stored);
    ASSERT_TRUE(ShuffleArray(*model).unshuffle(array));
    EXPECT_EQ(bytesOf(*array), values);
}

TEST(Bolt, AnArrayOfNoBufferIsCopiedAndOneTooShortIsRefused)
{
    // Four 16-bit indices need 8 bytes, and the array has only 6.
    auto model = objectModel(indexBuffer(Format::Uint16, 4), arrayOf<uint16_t>({1, 2, 3}));
    // No buffer names array 1, so there is no shape to shuffle it by, and it passes both ways
    // unchanged.
    model->addArray(arrayOf<uint8_t>({9, 8, 7}));
    const ShuffleArray shuffle(*model);
    EXPECT_THAT(shuffled(*model, 1), testing::ElementsAre(9, 8, 7));
    EXPECT_TRUE(shuffle.unshuffle(model->getArrays()[1]));
    EXPECT_THAT(bytesOf(*model->getArrays()[1]), testing::ElementsAre(9, 8, 7));

    // The stray byte must survive, since a refused shuffle may not touch its output.
    Bytes out{0xEE};
    EXPECT_FALSE(shuffle.shuffle(out, model->getArrays()[0]));
    EXPECT_THAT(out, testing::ElementsAre(0xEE));
    EXPECT_FALSE(shuffle.unshuffle(model->getArrays()[0]));
    EXPECT_THAT(valuesOf<uint16_t>(*model->getArrays()[0]), testing::ElementsAre(1, 2, 3));
}

TEST(Bolt, AnArrayNamedTwiceTakesItsLastShape)
{
    // Array 0 is the first object's indices and the second object's attribute.
    auto model = objectModel(indexBuffer(Format::Uint16, 2), arrayOf<uint16_t>({3, 3}));
    auto second = hy::make<Object>();
    second->setIndexBuffer(indexBuffer(Format::Uint16, 0, 1));
    second->addAttribBuffer(attribBuffer(0, 1, 1, Format::Uint32));
    model->addObject(second);
    // Takes id 1, which the second object's empty index buffer names.
    model->addArray(arrayOf<uint16_t>({}));
    // As two indices the array would give 3 - 0 and 3 - 1, thus 3, 2, 0, 0. As a single 4-byte
    // element every plane holds one byte, and the bytes keep their order.
    EXPECT_THAT(shuffled(*model, 0), testing::ElementsAre(3, 0, 3, 0)); // no deltas, one element
}

TEST(Bolt, TilesAreCodedThroughTheImageInterface)
{
    auto model = hy::make<Model>();
    auto image = hy::make<Image>(4, 2, Format::Uint8, 4);
    // Each tile takes the number of tiles so far as its array id, so tile n is coded from array n.
    for (const Encoding encoding : {Encoding::Raw, Encoding::Png, Encoding::Png, Encoding::Jpg})
        image->addTile(hy::make<Tile>(2, 2, 0, 0, encoding, int(image->getTiles().size()),
                                      hy::vector<double>{}));
    model->addImage(image);
    // A tile of 2 x 2 pixels with four one-byte components takes 16 bytes. Beyond 255 the values
    // wrap, so i = 14 gives 280 - 256 = 24.
    Bytes pixels(16);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i % 4 == 3 ? 255 : 20 * i);
    model->addArray(arrayOf<uint8_t>(pixels));
    model->addArray(arrayOf<uint8_t>(pixels));
    model->addArray(arrayOf<uint8_t>(Bytes(15))); // one byte short of 2 x 2 pixels
    model->addArray(arrayOf<uint8_t>(pixels));
    const auto& tiles = image->getTiles();
    // A stale size that encoding has to overwrite with the real one, 16.
    tiles[0]->setCompressedArraySize(999);

    zoRES::DesktopImageIO imageIO;
    // The codec is const, yet encode records the coded size on the tile, which belongs to the
    // model.
    const ArrayCodec codec(&imageIO, *model);
    Bytes raw, png, untouched{0xEE};
    ASSERT_TRUE(codec.encode(raw, model->getArrays()[0]));
    EXPECT_EQ(raw, pixels);
    EXPECT_EQ(tiles[0]->getCompressedArraySize(), 16);
    ASSERT_TRUE(codec.encode(png, model->getArrays()[1]));
    EXPECT_EQ(tiles[1]->getCompressedArraySize(), int(png.size()));
    EXPECT_THAT(Bytes(png.begin(), png.begin() + 4), testing::ElementsAre(0x89, 'P', 'N', 'G'));
    // The refusal leaves both the output and the tile's recorded size alone.
    EXPECT_FALSE(codec.encode(untouched, model->getArrays()[2]));
    EXPECT_THAT(untouched, testing::ElementsAre(0xEE));
    EXPECT_EQ(tiles[2]->getCompressedArraySize(), 0);

    // The PNG bytes decode to the pixels again; bytes that are no PNG are left alone.
    Array stored(png.data(), png.size());
    model->getArrays()[1]->swap(stored);
    ASSERT_TRUE(codec.decode(model->getArrays()[1]));
    EXPECT_EQ(bytesOf(*model->getArrays()[1]), pixels);
    Array garbage(nullptr, 10);
    model->getArrays()[1]->swap(garbage);
    EXPECT_FALSE(codec.decode(model->getArrays()[1]));
    EXPECT_EQ(model->getArrays()[1]->getSize(), 10u);

    // JPEG is lossy: the decoded tile has the shape of the pixels.
    Bytes jpeg;
    ASSERT_TRUE(codec.encode(jpeg, model->getArrays()[3]));
    Array storedJpeg(jpeg.data(), jpeg.size());
    model->getArrays()[3]->swap(storedJpeg);
    // Decoding needs only the tile's shape and encoding from the model, and the array grows or
    // shrinks to the 16 bytes of the pixels.
    ASSERT_TRUE(codec.decode(model->getArrays()[3]));
    EXPECT_EQ(model->getArrays()[3]->getSize(), 16u);

    // Without an interface nothing but raw tiles is coded.
    const ArrayCodec blind(nullptr, *model);
    EXPECT_FALSE(blind.encode(png, model->getArrays()[1]));
    EXPECT_FALSE(blind.decode(model->getArrays()[3]));
    EXPECT_TRUE(blind.encode(raw, model->getArrays()[0]));
}

TEST(Bolt, VerticesAreRenumberedInTheOrderOfFirstUse)
{
    // Vertices A, B, C of one float each, and of two floats.
    const auto model =
        objectModel(indexBuffer(Format::Uint16, 5), arrayOf<uint16_t>({2, 0, 0xFFFF, 2, 1}),
                    {{attribBuffer(1, 1, 3), arrayOf<float>({10, 11, 12})},
                     {attribBuffer(2, 2, 3), arrayOf<float>({1, 2, 3, 4, 5, 6})}});
    // Warnings go to standard output. A capture has to be ended by reading it before the next can
    // begin.
    testing::internal::CaptureStdout();
    sortArrays(*model);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_THAT(valuesOf<uint16_t>(*model->getArrays()[0]),
                testing::ElementsAre(0, 1, 0xFFFF, 0, 2));
    EXPECT_THAT(valuesOf<float>(*model->getArrays()[1]), testing::ElementsAre(12, 10, 11));
    EXPECT_THAT(valuesOf<float>(*model->getArrays()[2]), testing::ElementsAre(5, 6, 1, 2, 3, 4));

    // Only vertex 1 is used, so its value 11 moves to slot 0 and no vertex is left for slots 1 and
    // 2.
    const auto unused = objectModel(indexBuffer(Format::Uint16, 2), arrayOf<uint16_t>({1, 1}),
                                    {{attribBuffer(1, 1, 3), arrayOf<float>({10, 11, 12})},
                                     {attribBuffer(2, 1, 3), arrayOf<float>({20, 21, 22})}});
    testing::internal::CaptureStdout();
    sortArrays(*unused);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "warning: unused vertices\nwarning: unused vertices\n");
    // What no index uses is zeroed, never left unset.
    EXPECT_THAT(valuesOf<float>(*unused->getArrays()[1]), testing::ElementsAre(11, 0, 0));
}

TEST(Bolt, ObjectsOfAnotherShapeAreNotRenumbered)
{
    const auto build = [](Format indexFormat, Format attribFormat, std::vector<uint16_t> indices) {
        return objectModel(indexBuffer(indexFormat, int(indices.size())),
                           arrayOf<uint16_t>(indices),
                           {{attribBuffer(1, 1, 2, attribFormat), arrayOf<float>({10, 11})}});
    };
    // Renumbering would turn each of these index lists into 0, 1, so unchanged bytes show that the
    // object was passed over. Index 2 is out of range because the two vertices are 0 and 1.
    const struct {
        const char* what;
        hy::Reference<Model> model;
    } cases[] = {
        {"32-bit indices", build(Format::Uint32, Format::Single, {1, 0})},
        {"8-byte components", build(Format::Uint16, Format::Double, {1, 0})},
        {"an index past the vertices", build(Format::Uint16, Format::Single, {1, 2})},
        {"an index array shorter than its size",
         objectModel(indexBuffer(Format::Uint16, 3), arrayOf<uint16_t>({1, 0}))},
    };
    for (const auto& [what, model] : cases) {
        // The copy is taken first because sortArrays changes the model in place.
        const auto before = bytesOf(*model->getArrays()[0]);
        sortArrays(*model);
        EXPECT_EQ(bytesOf(*model->getArrays()[0]), before) << what;
    }

    // The second object shares the first one's positions.
    const auto shared = build(Format::Uint16, Format::Single, {1, 0});
    auto second = hy::make<Object>();
    // Its indices are array 2, added below, while its attribute names array 1 again.
    second->setIndexBuffer(indexBuffer(Format::Uint16, 2, 2));
    second->addAttribBuffer(attribBuffer(1, 1, 2));
    shared->addObject(second);
    shared->addArray(arrayOf<uint16_t>({0, 1}));
    sortArrays(*shared);
    EXPECT_THAT(valuesOf<float>(*shared->getArrays()[1]), testing::ElementsAre(10, 11));
    EXPECT_THAT(valuesOf<uint16_t>(*shared->getArrays()[0]), testing::ElementsAre(1, 0));
}
