/*
 * Checks the conversion of a model to a property list and back, including what the reader refuses.
 * A small triangle model is the base: it goes through JSON text and is compared field by field, or
 * one value of its structure is replaced and the reader must either round it or give no model.
 * Arrays that come back carry sizes worked out from the buffers and tiles but no bytes, so the
 * first test fixes how an Array behaves in that state.
 */
#include "Bolt/Structure.h"

#include "BoltFixture.h"
#include "Trellis/PropertyList/JSON.h"

#include <cmath>

using namespace zoBLT;
using namespace boltTest;

TEST(Bolt, ArraysHoldTheirSizeWithoutBytesAndSwapBuffers)
{
    // An Array made from a size alone has no buffer until allocate(), and getData() is null until
    // then.
    Array sized(12);
    EXPECT_EQ(sized.getSize(), 12u);
    EXPECT_EQ(sized.getData(), nullptr);
    sized.allocate();
    ASSERT_NE(sized.getData(), nullptr);
    // Touches the last of the twelve bytes, so the buffer must have the full size.
    sized.getData()[11] = 7;
    // The second release must change nothing, and the size outlives the buffer.
    sized.release();
    sized.release();
    EXPECT_EQ(sized.getData(), nullptr);
    EXPECT_EQ(sized.getSize(), 12u);

    Array ten(nullptr, 10), twenty(nullptr, 20);
    // The address is kept to show that swap exchanges the buffers themselves and does not copy
    // bytes.
    const unsigned char* tenBytes = ten.getData();
    ten.swap(twenty);
    EXPECT_EQ(ten.getSize(), 20u);
    EXPECT_EQ(twenty.getSize(), 10u);
    EXPECT_EQ(twenty.getData(), tenBytes);

    std::vector<uint64_t> sizes;
    for (const Format format : {Format::Uint8, Format::Uint16, Format::Uint32, Format::Half,
                                Format::Single, Format::Double})
        sizes.push_back(getFormatSizeInBytes(format));
    EXPECT_THAT(sizes, testing::ElementsAre(1, 2, 4, 2, 4, 8));
}

TEST(Bolt, TheStructureReadsBackEveryFieldAndSharesTheMetadata)
{
    const auto model = triangleModel();
    const auto metadata = hy::make<zoPLST::Dictionary>();
    metadata->insert("name", hy::make<zoPLST::String>("boat"));
    model->setMetadata(metadata);
    // The same dictionary hangs on the model and on the index buffer, so it is written out in two
    // places.
    model->getObjects()[0]->getIndexBuffer()->setMetadata(metadata);
    model->getImages()[0]->getTiles()[0]->setCompressedArraySize(8);
    // The largest signed 32-bit value has to come through the JSON text without losing a digit.
    model->getBlocks()[0]->setCompressedSize(0x7FFFFFFF);

    const auto structure = convertToPLST(*model);
    // Finds the very same dictionary and not an equal copy, so a later change to it would show in
    // the structure too.
    EXPECT_EQ(structure->find("metadata"), metadata);
    // Through the JSON text, as a file holds it.
    std::string json;
    ASSERT_TRUE(zoPLST::convertToJSON(structure, json));
    const auto read = convertFromPLST(zoPLST::convertFromJSON(json));
    ASSERT_TRUE(read);

    const auto& object = *read->getObjects()[0];
    EXPECT_EQ(object.getShaderID(), 0);
    EXPECT_EQ(object.getIndexBuffer()->getFormat(), Format::Uint16);
    EXPECT_EQ(object.getIndexBuffer()->getSize(), 3);
    ASSERT_TRUE(object.getIndexBuffer()->getMetadata());
    EXPECT_EQ(zoPLST::asString(object.getIndexBuffer()->getMetadata()->find("name"))->value(),
              "boat");
    const auto& attrib = *object.getAttribBuffers()[0];
    EXPECT_EQ(attrib.getSemantics(), "position");
    EXPECT_EQ(attrib.getDimension(), 3);
    EXPECT_THAT(attrib.getRange(), testing::ElementsAre(0, 1));
    const auto& tile = *read->getImages()[0]->getTiles()[0];
    EXPECT_EQ(tile.getEncoding(), Encoding::Raw);
    EXPECT_EQ(tile.getCompressedArraySize(), 8);
    EXPECT_THAT(tile.getDefaultValue(), testing::ElementsAre(0.5));
    const auto& ref = *read->getShaders()[0]->getImageRefs()[0];
    EXPECT_EQ(ref.getSemantics(), "diffuse");
    EXPECT_EQ(ref.getInterpolation(), Interpolation::Linear);
    EXPECT_EQ(read->getBlocks()[0]->getCompressedSize(), 0x7FFFFFFFu);
    EXPECT_EQ(read->getBlocks()[1]->getCompression(), Compression::None);
    // Missing metadata reads back as null, not as an empty dictionary, even though this object's
    // index buffer has some.
    EXPECT_FALSE(read->getObjects()[0]->getMetadata());

    // Sized by the buffers and the tile: 3 x 2, 3 x 3 x 4 and the stored 8 bytes; no bytes yet.
    std::vector<uint64_t> sizes;
    for (const auto& array : read->getArrays()) {
        EXPECT_EQ(array->getData(), nullptr);
        sizes.push_back(array->getSize());
    }
    EXPECT_THAT(sizes, testing::ElementsAre(6, 36, 8));
    EXPECT_EQ(read->getHeader().minorVersion, 1);
}

TEST(Bolt, AnEmptyModelHasFourEmptyListsAndNoArrays)
{
    const auto structure = convertToPLST(Model());
    // The four lists are present even when empty, whereas metadata would be a fifth key and is
    // left out when the model has none.
    EXPECT_EQ(structure->size(), 4u);
    const auto read = convertFromPLST(structure);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->getArrays().empty());
    EXPECT_FALSE(read->getMetadata());
}

namespace {

// The triangle's structure with one value replaced (null removes the key).
hy::Reference<zoPLST::Dictionary> edited(const std::string& path, hy::Reference<zoPLST::Item> value)
{
    auto structure = convertToPLST(*triangleModel());
    // This reference moves down inside the structure, so the edit made through it shows in the
    // structure returned.
    hy::Reference<zoPLST::Dictionary> at = structure;
    const auto parts = hyUtil::split(path, '/');
    // Walks every part but the last, and a list on the way is entered at its first element. For
    // "images/tiles/size" this goes to images[0], then tiles[0], and replaces "size" there. The
    // parts before the last must exist in the triangle's structure.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto item = at->find(parts[i]);
        at = zoPLST::asArray(item) ? zoPLST::asDictionary(zoPLST::asArray(item)->objectAt(0))
                                   : zoPLST::asDictionary(item);
    }
    if (value)
        at->insert(parts.back(), value);
    else
        at->remove(parts.back());
    return structure;
}

hy::Reference<zoPLST::Item> number(double value)
{
    return hy::make<zoPLST::Double>(value);
}
hy::Reference<zoPLST::Item> text(const char* value)
{
    return hy::make<zoPLST::String>(value);
}
hy::Reference<zoPLST::Item> pair(double a, double b)
{
    auto array = hy::make<zoPLST::Array>();
    array->insert(number(a));
    array->insert(number(b));
    return array;
}

} // namespace

TEST(Bolt, NumbersTruncateTowardZeroAndPairsReadTheirFirstTwo)
{
    // A third element and a fraction are both tolerated in a pair of whole numbers.
    auto size = hy::make<zoPLST::Array>();
    for (const double value : {2.9, 1.0, 99.0})
        size->insert(number(value));
    const auto read =
        convertFromPLST(edited("images/tiles/size", size)); // 2.9 gives 2, the 99 is ignored
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getImages()[0]->getTiles()[0]->getXSize(), 2);
    // Gives -1 where rounding down would give -2.
    const auto negative = convertFromPLST(edited("objects/shaderID", number(-1.5)));
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->getObjects()[0]->getShaderID(), -1);
}

TEST(Bolt, AStructureThatNoWriterMakesGivesNoModel)
{
    // Each entry spoils one value and leaves the rest readable. 4294967296 + 2 would become the
    // valid id 2 if it were cut to 32 bits, so the range must be checked before converting. 3 x
    // 2^30 is 3221225472, above the largest signed 32-bit number. The model has three arrays, so a
    // block ending at 4 reaches past them, and the pair 2, 1 ends before it begins.
    const struct {
        const char* path;
        hy::Reference<zoPLST::Item> value;
    } cases[] = {
        {"images", nullptr},
        {"blocks", text("none")},
        {"images/format", text("UINT8")},
        {"images/size", number(2)},
        {"images/tiles/offset", hy::make<zoPLST::Array>()},
        {"images/tiles/encoding", text("gif")},
        {"images/tiles/arraySize", number(-1)},
        {"images/tiles/arrayID", number(std::nan(""))},
        {"images/tiles/arrayID", number(4294967296.0 + 2)},
        {"images/tiles/arrayID", number(5)}, // ids 0, 1 and 5
        {"images/tiles/default", text("x")},
        {"shaders/images/interpolation", number(1)},
        {"objects/indices", nullptr},
        {"objects/indices/size", number(-3)},
        {"objects/attribs/dim", number(-1)},
        {"objects/attribs/size", number(1 << 30)}, // 3 x 2^30 values
        {"objects/metadata", number(1)},
        {"blocks/arrays", pair(0, 4)},
        {"blocks/arrays", pair(2, 1)},
        {"blocks/arrays", pair(-1, 1)},
        {"blocks/compression", text("lzma")},
        {"blocks/size", number(-5)},
    };
    // The same kind of edit with a good id still reads, so the refusals below come from the values
    // and not from the editing.
    ASSERT_TRUE(convertFromPLST(edited("images/tiles/arrayID", number(2))));
    for (const auto& [path, value] : cases)
        EXPECT_FALSE(convertFromPLST(edited(path, value))) << path;
    // The root itself must be a dictionary, and a null root, as may follow from text that did not
    // parse, gives no model either.
    EXPECT_FALSE(convertFromPLST(text("images")));
    EXPECT_FALSE(convertFromPLST(nullptr));
}
