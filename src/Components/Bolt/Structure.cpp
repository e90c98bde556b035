/*
 * Converts a render model to a property-list dictionary and back. The writing half walks the model
 * and stores every number as a double and every enumeration by its name. The reading half mirrors
 * it key by key through small accessors that throw Rejected on the first mismatch, and
 * convertFromPLST turns that into a null result. Data arrays have no list of their own in the
 * dictionary: rebuildArrays derives them from the ids and sizes in tiles and buffers. It must
 * therefore run after images and objects have been read and before block ranges are checked
 * against the array count.
 */
#include "Bolt/Structure.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace zoBLT {
namespace {

using zoPLST::Dictionary;
using zoPLST::Item;

// Names are matched exactly; a value's position in its table is the value.
template <class E, size_t N>
struct NameTable {
    std::array<std::string_view, N> names;

    std::string_view name(E value) const
    {
        // A negative value becomes a huge index in the cast, so this one comparison catches values
        // on both sides of the table.
        const auto index = static_cast<size_t>(value);
        return index < N ? names[index] : std::string_view();
    }

    std::optional<E> value(std::string_view name) const
    {
        // For example, "half" is entry 3 of kFormats and gives the Format whose value is 3.
        // Reordering a table, or the enumeration it serves, changes the meaning of files already
        // written.
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == name)
                return static_cast<E>(i);
        }
        return std::nullopt;
    }
};

// Constant tables need no one-time set-up, and every thread only reads them.
constexpr NameTable<Format, 6> kFormats{{"uint8", "uint16", "uint32", "half", "single", "double"}};
constexpr NameTable<Compression, 2> kCompressions{{"zlib", "none"}};
constexpr NameTable<Encoding, 3> kEncodings{{"jpg", "png", "raw"}};
constexpr NameTable<Interpolation, 3> kInterpolations{{"nearest", "linear", "mipmap"}};
constexpr NameTable<IndexType, 4> kIndexTypes{{"triangles", "triStrips", "lines", "lineStrips"}};

// Held in 64 bits so that products of two 32-bit counts can be compared with it before they are
// narrowed.
constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();

// ---- Writing

class Writer {
public:
    // Integers come through here too and are stored as doubles. A double holds every 32-bit
    // integer exactly, so ids and counts survive the round trip.
    static void put(Dictionary& dictionary, const char* key, double value)
    {
        dictionary.insert(key, hy::make<zoPLST::Double>(value));
    }

    static void put(Dictionary& dictionary, const char* key, std::string_view text)
    {
        dictionary.insert(key, hy::make<zoPLST::String>(std::string(text)));
    }

    template <class T>
    static void putList(Dictionary& dictionary, const char* key, const std::vector<T>& values)
    {
        auto list = hy::make<zoPLST::Array>();
        for (const T value : values)
            list->insert(hy::make<zoPLST::Double>(double(value)));
        dictionary.insert(key, list);
    }

    static void putMetadata(Dictionary& dictionary, const WithMetadata& owner)
    {
        // The key is left out when there is no metadata, which metadataOf reads back as null.
        if (auto metadata = owner.getMetadata())
            dictionary.insert("metadata", metadata);
    }
};

hy::Reference<Dictionary> writeTile(const Tile& tile)
{
    auto out = hy::make<Dictionary>();
    // The element type is spelled out because a braced list gives the compiler nothing to deduce T
    // from.
    Writer::putList<int32_t>(*out, "offset", {tile.getXOffset(), tile.getYOffset()});
    Writer::putList<int32_t>(*out, "size", {tile.getXSize(), tile.getYSize()});
    Writer::putList(*out, "default", tile.getDefaultValue());
    Writer::put(*out, "encoding", kEncodings.name(tile.getEncoding()));
    // ArrayCodec::encode sets this size on the tile, so tiles have to be encoded before the
    // structure is written. On reading, it becomes the size of the tile's array.
    Writer::put(*out, "arraySize", tile.getCompressedArraySize());
    Writer::put(*out, "arrayID", tile.getArrayID());
    return out;
}

hy::Reference<Dictionary> writeImage(const Image& image)
{
    auto out = hy::make<Dictionary>();
    Writer::putList<int32_t>(*out, "size", {image.getXSize(), image.getYSize()});
    Writer::put(*out, "format", kFormats.name(image.getFormat()));
    Writer::put(*out, "dim", image.getDimension());
    auto tiles = hy::make<zoPLST::Array>();
    for (const auto& tile : image.getTiles())
        tiles->insert(writeTile(*tile));
    out->insert("tiles", tiles);
    return out;
}

hy::Reference<Dictionary> writeShader(const Shader& shader)
{
    auto out = hy::make<Dictionary>();
    Writer::putMetadata(*out, shader);
    auto refs = hy::make<zoPLST::Array>();
    // The entries keep the order of the shader's references, and readShader adds them back in that
    // order.
    for (const auto& ref : shader.getImageRefs()) {
        auto entry = hy::make<Dictionary>();
        Writer::putMetadata(*entry, *ref);
        Writer::put(*entry, "semantics", ref->getSemantics());
        Writer::put(*entry, "interpolation", kInterpolations.name(ref->getInterpolation()));
        Writer::put(*entry, "imageID", ref->getImageID());
        refs->insert(entry);
    }
    out->insert("images", refs);
    return out;
}

hy::Reference<Dictionary> writeObject(const Object& object)
{
    auto out = hy::make<Dictionary>();
    Writer::putMetadata(*out, object);
    // Dereferenced without a test, hence the requirement on callers that every object has an index
    // buffer.
    const auto& indexBuffer = *object.getIndexBuffer();
    auto indices = hy::make<Dictionary>();
    Writer::putMetadata(*indices, indexBuffer);
    Writer::put(*indices, "arrayID", indexBuffer.getArrayID());
    Writer::put(*indices, "type", kIndexTypes.name(indexBuffer.getType()));
    Writer::put(*indices, "format", kFormats.name(indexBuffer.getFormat()));
    Writer::put(*indices, "size", indexBuffer.getSize());
    out->insert("indices", indices);
    auto attribs = hy::make<zoPLST::Array>();
    for (const auto& attrib : object.getAttribBuffers()) {
        auto entry = hy::make<Dictionary>();
        Writer::putMetadata(*entry, *attrib);
        Writer::put(*entry, "arrayID", attrib->getArrayID());
        Writer::put(*entry, "semantics", attrib->getSemantics());
        Writer::put(*entry, "format", kFormats.name(attrib->getFormat()));
        Writer::put(*entry, "dim", attrib->getDimension());
        Writer::put(*entry, "size", attrib->getSize());
        // Written even when it is empty, since readObject rejects an attribute without this key.
        Writer::putList(*entry, "range", attrib->getRange());
        attribs->insert(entry);
    }
    out->insert("attribs", attribs);
    Writer::put(*out, "shaderID", object.getShaderID());
    return out;
}

// ---- Reading

// Thrown inside the reader for anything a writer could not have made.
struct Rejected {};

hy::Reference<Dictionary> dictionary(const hy::Reference<Item>& item)
{
    auto result = zoPLST::asDictionary(item);
    if (!result)
        throw Rejected();
    return result;
}

hy::Reference<Item> required(const Dictionary& in, std::string_view key)
{
    // A missing key and a key that holds a null item are treated alike.
    auto item = in.find(key);
    if (!item)
        throw Rejected();
    return item;
}

const zoPLST::Array& arrayAt(const Dictionary& in, std::string_view key)
{
    const auto array = zoPLST::asArray(required(in, key));
    if (!array)
        throw Rejected();
    // The reference is valid only while the dictionary lives, so callers hold that dictionary in a
    // local variable or a parameter for as long as they use the list.
    return *array; // the dictionary keeps it alive
}

double number(const hy::Reference<Item>& item)
{
    const auto value = zoPLST::asDouble(item);
    if (!value)
        throw Rejected();
    // Any double passes here, including NaN and infinities; only integer() restricts the range.
    // Lists such as "range" and "default" are therefore taken as they are.
    return value->value();
}

// Truncated toward zero.
int32_t integer(const hy::Reference<Item>& item)
{
    // Truncating first means that 2147483647.9 passes as 2147483647, while 2147483648 is rejected.
    // NaN and infinities come through trunc unchanged and fail the finite test. The tests have to
    // stand before the cast, because converting a double that does not fit into int32_t is
    // undefined behaviour.
    const double value = std::trunc(number(item));
    if (!std::isfinite(value) || value < double(std::numeric_limits<int32_t>::min()) ||
        value > double(kMaxInt32))
        throw Rejected();
    return int32_t(value);
}

int32_t integerAt(const Dictionary& in, std::string_view key)
{
    return integer(required(in, key));
}

int32_t countAt(const Dictionary& in, std::string_view key)
{
    const int32_t count = integerAt(in, key);
    // The sign is tested after truncation, so -0.5 counts as 0 and passes, while -1 is rejected.
    // Zero is a valid count.
    if (count < 0)
        throw Rejected();
    return count;
}

// The first two numbers of a pair; further elements are ignored.
std::pair<int32_t, int32_t> pairAt(const Dictionary& in, std::string_view key)
{
    const auto& pair = arrayAt(in, key);
    // Tested before the elements are fetched, so objectAt is asked only for positions that exist.
    if (pair.size() < 2)
        throw Rejected();
    return {integer(pair.objectAt(0)), integer(pair.objectAt(1))};
}

hy::vector<double> numbersAt(const Dictionary& in, std::string_view key)
{
    hy::vector<double> numbers;
    for (const auto& item : arrayAt(in, key))
        numbers.push_back(number(item));
    return numbers;
}

std::string textAt(const Dictionary& in, std::string_view key)
{
    const auto text = zoPLST::asString(required(in, key));
    if (!text)
        throw Rejected();
    return text->value();
}

template <class Table>
auto nameAt(const Dictionary& in, std::string_view key, const Table& table)
{
    // The table fixes the result type: kFormats yields a Format, kEncodings an Encoding. Matching
    // is by exact text, so "PNG" is rejected where "png" is accepted.
    const auto value = table.value(textAt(in, key));
    if (!value)
        throw Rejected();
    return *value;
}

// Absent is no metadata; present, it must be a dictionary.
hy::Reference<Dictionary> metadataOf(const Dictionary& in)
{
    const auto item = in.find("metadata");
    // Passing a present item through dictionary() makes metadata of another kind reject the whole
    // structure instead of being dropped.
    return item ? dictionary(item) : nullptr;
}

hy::Reference<Image> readImage(const Dictionary& in)
{
    const auto [xSize, ySize] = pairAt(in, "size");
    if (xSize < 0 || ySize < 0)
        throw Rejected();
    auto image = hy::make<Image>(xSize, ySize, nameAt(in, "format", kFormats), countAt(in, "dim"));
    for (const auto& item : arrayAt(in, "tiles")) {
        const auto tileIn = dictionary(item);
        const auto [xOffset, yOffset] = pairAt(*tileIn, "offset");
        const auto [tileX, tileY] = pairAt(*tileIn, "size");
        // Only the size must not be negative; an offset may be. A size of zero is accepted as
        // well.
        if (tileX < 0 || tileY < 0)
            throw Rejected();
        // The constructor takes the size before the offset, the reverse of the order in which
        // writeTile stores them. The array id is not tested here, since rebuildArrays rejects any
        // set of ids that does not start at 0.
        auto tile =
            hy::make<Tile>(tileX, tileY, xOffset, yOffset, nameAt(*tileIn, "encoding", kEncodings),
                           integerAt(*tileIn, "arrayID"), numbersAt(*tileIn, "default"));
        tile->setCompressedArraySize(countAt(*tileIn, "arraySize"));
        image->addTile(tile);
    }
    return image;
}

hy::Reference<Shader> readShader(const Dictionary& in)
{
    auto shader = hy::make<Shader>();
    shader->setMetadata(metadataOf(in));
    for (const auto& item : arrayAt(in, "images")) {
        const auto refIn = dictionary(item);
        auto ref = hy::make<ImageRef>(textAt(*refIn, "semantics"),
                                      nameAt(*refIn, "interpolation", kInterpolations),
                                      integerAt(*refIn, "imageID"));
        ref->setMetadata(metadataOf(*refIn));
        shader->addImageRef(ref);
    }
    return shader;
}

hy::Reference<Object> readObject(const Dictionary& in)
{
    auto object = hy::make<Object>();
    object->setMetadata(metadataOf(in));
    // Unlike metadata, the index buffer is mandatory. rebuildArrays relies on that when it
    // dereferences the buffer of every object.
    const auto indicesIn = dictionary(required(in, "indices"));
    auto indices = hy::make<IndexBuffer>(
        integerAt(*indicesIn, "arrayID"), nameAt(*indicesIn, "type", kIndexTypes),
        nameAt(*indicesIn, "format", kFormats), countAt(*indicesIn, "size"));
    indices->setMetadata(metadataOf(*indicesIn));
    object->setIndexBuffer(indices);
    for (const auto& item : arrayAt(in, "attribs")) {
        const auto attribIn = dictionary(item);
        const int32_t arrayID = integerAt(*attribIn, "arrayID");
        auto semantics = textAt(*attribIn, "semantics");
        const Format format = nameAt(*attribIn, "format", kFormats);
        const int32_t dimension = countAt(*attribIn, "dim");
        const int32_t size = countAt(*attribIn, "size");
        // 70000 elements of dimension 40000 make 2800000000 values, above 2147483647, and are
        // rejected. rebuildArrays multiplies the same two numbers before widening the product, so
        // this limit is what keeps that multiplication from overflowing.
        if (int64_t(size) * int64_t(dimension) > kMaxInt32)
            throw Rejected();
        auto attrib = hy::make<AttribBuffer>(arrayID, std::move(semantics), format, dimension, size,
                                             numbersAt(*attribIn, "range"));
        attrib->setMetadata(metadataOf(*attribIn));
        object->addAttribBuffer(attrib);
    }
    object->setShaderID(integerAt(in, "shaderID"));
    return object;
}

// The arrays that tiles and buffers name, sized by them; a later name of an id replaces an earlier.
void rebuildArrays(Model& model)
{
    // An ordered map, because the checks below read its first and last key, and the final loop has
    // to add the arrays in ascending order of id.
    std::map<int32_t, uint64_t> sizes;
    for (const auto& image : model.getImages()) {
        // A tile's array is sized by its encoded bytes, not by its pixels; ArrayCodec::decode
        // later exchanges the contents for the decoded image. Objects are visited after images, so
        // a buffer that shares an id with a tile determines the size.
        for (const auto& tile : image->getTiles())
            sizes[tile->getArrayID()] = uint64_t(tile->getCompressedArraySize());
    }
    for (const auto& object : model.getObjects()) {
        const auto& indices = *object->getIndexBuffer();
        sizes[indices.getArrayID()] =
            uint64_t(indices.getSize()) * getFormatSizeInBytes(indices.getFormat());
        for (const auto& attrib : object->getAttribBuffers()) {
            // 100 elements of dimension 3 in format "single" give 300 values and 1200 bytes.
            const auto values = uint64_t(attrib->getSize() * attrib->getDimension());
            sizes[attrib->getArrayID()] = values * getFormatSizeInBytes(attrib->getFormat());
        }
    }
    // Ids must run from 0 without a gap, since the ids are the positions in the list.
    if (!sizes.empty() &&
        (sizes.begin()->first != 0 || sizes.rbegin()->first != int32_t(sizes.size()) - 1))
        throw Rejected();
    for (const auto& [id, size] : sizes)
        model.addArray(hy::make<Array>(size));
}

hy::Reference<Model> readModel(const hy::Reference<const Item>& item)
{
    const auto in = zoPLST::asDictionary(item);
    if (!in)
        throw Rejected();
    auto model = hy::make<Model>();
    const auto metadata = metadataOf(*in);
    // All four lists must be present, though each may be empty. They are fetched before anything
    // is built, so a missing one is rejected early.
    const auto& images = arrayAt(*in, "images");
    const auto& shaders = arrayAt(*in, "shaders");
    const auto& objects = arrayAt(*in, "objects");
    const auto& blocks = arrayAt(*in, "blocks");

    for (const auto& image : images)
        model->addImage(readImage(*dictionary(image)));
    for (const auto& shader : shaders)
        model->addShader(readShader(*dictionary(shader)));
    for (const auto& object : objects)
        model->addObject(readObject(*dictionary(object)));
    rebuildArrays(*model);

    const auto arrayCount = int32_t(model->getArrays().size());
    for (const auto& item : blocks) {
        const auto blockIn = dictionary(item);
        const auto [begin, end] = pairAt(*blockIn, "arrays");
        // The range is half-open, and begin equal to end is a valid empty block. DataParser::parse
        // indexes the array list with these positions without testing them, so a range outside the
        // list has to be stopped here.
        if (begin < 0 || begin > end || end > arrayCount)
            throw Rejected();
        auto block = hy::make<Block>(begin, end, nameAt(*blockIn, "compression", kCompressions));
        // The parser waits for exactly this many bytes before it decodes the block.
        block->setCompressedSize(uint64_t(countAt(*blockIn, "size")));
        model->addBlock(block);
    }
    model->setMetadata(metadata);
    return model;
}

} // namespace

// The nameOf overloads return views of string literals, which stay valid for the whole run of the
// program.
std::string_view nameOf(Format value)
{
    return kFormats.name(value);
}
std::string_view nameOf(Compression value)
{
    return kCompressions.name(value);
}
std::string_view nameOf(Encoding value)
{
    return kEncodings.name(value);
}
std::string_view nameOf(Interpolation value)
{
    return kInterpolations.name(value);
}
std::string_view nameOf(IndexType value)
{
    return kIndexTypes.name(value);
}

hy::Reference<zoPLST::Dictionary> convertToPLST(const Model& model)
{
    auto out = hy::make<Dictionary>();
    Writer::putMetadata(*out, model);
    auto images = hy::make<zoPLST::Array>();
    for (const auto& image : model.getImages())
        images->insert(writeImage(*image));
    auto shaders = hy::make<zoPLST::Array>();
    for (const auto& shader : model.getShaders())
        shaders->insert(writeShader(*shader));
    auto objects = hy::make<zoPLST::Array>();
    for (const auto& object : model.getObjects())
        objects->insert(writeObject(*object));
    auto blocks = hy::make<zoPLST::Array>();
    for (const auto& block : model.getBlocks()) {
        auto entry = hy::make<Dictionary>();
        // Array positions as a half-open pair, the form that readModel checks against the array
        // count.
        Writer::putList<int32_t>(*entry, "arrays", {block->getBeginArray(), block->getEndArray()});
        Writer::put(*entry, "size", double(block->getCompressedSize()));
        Writer::put(*entry, "compression", kCompressions.name(block->getCompression()));
        blocks->insert(entry);
    }
    out->insert("images", images);
    out->insert("shaders", shaders);
    out->insert("objects", objects);
    out->insert("blocks", blocks);
    return out;
}

hy::Reference<Model> convertFromPLST(hy::Reference<const zoPLST::Item> item)
{
    // Only Rejected is caught; other exceptions, such as a failed allocation, pass through to the
    // caller. A half-built model is released by its references as the stack unwinds.
    try {
        return readModel(item);
    } catch (const Rejected&) {
        return nullptr;
    }
}

} // namespace zoBLT
