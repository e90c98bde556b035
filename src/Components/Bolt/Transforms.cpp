/*
 * Changes array bytes between their plain form and the form stored in files, and reorders vertices
 * by first use. ShuffleArray regroups the bytes of index and attribute buffers, ArrayCodec
 * converts image tiles to and from JPEG or PNG, and sortArrays renumbers vertices in place. The
 * two classes look arrays up by address in maps filled by their constructors, so they must be
 * built once the model's arrays exist, and those Array objects must stay in place. Code that
 * replaces an array's contents therefore swaps them and keeps the object.
 */
#include "Bolt/Transforms.h"

#include "Raster/Image.h"
#include "Resources/ImageIO.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <unordered_map>

namespace zoBLT {
namespace {

// Little-endian unsigned integers of 1, 2 or 4 bytes.
uint32_t readElement(const unsigned char* bytes, int width)
{
    // Starts at the last byte, the most significant one: the bytes 34 12 (hex) give 0x1234.
    uint32_t value = 0;
    for (int b = width - 1; b >= 0; --b)
        value = (value << 8) | bytes[b];
    return value;
}

void writeElement(unsigned char* bytes, int width, uint32_t value)
{
    // Bytes above the width are dropped, so arithmetic wraps at the element's size. In two bytes,
    // index 3 at position 5 is stored as 3 - 5 = 0xFFFE, and adding 5 on the way back wraps to 3
    // again.
    for (int b = 0; b < width; ++b, value >>= 8)
        bytes[b] = static_cast<unsigned char>(value & 0xFF);
}

bool hasDeltas(int width)
{
    // Indices of any other width are stored without deltas. shuffle and unshuffle both ask this
    // function, so they agree on which arrays have them.
    return width == 1 || width == 2 || width == 4;
}

uint16_t index16(const unsigned char* bytes, int i)
{
    uint16_t value;
    // Copied rather than read through a uint16_t pointer, which the alignment and aliasing rules
    // would not allow for arbitrary bytes.
    std::memcpy(&value, bytes + 2 * i, 2);
    return value;
}

} // namespace

ShuffleArray::ShuffleArray(const Model& model)
{
    const auto& arrays = model.getArrays();
    const auto enter = [&](int32_t id, Shape shape) {
        // Ids outside the list are ignored. When several buffers name one array, the last one
        // entered determines its shape.
        if (id >= 0 && size_t(id) < arrays.size())
            m_shapes[arrays[id].get()] = shape;
    };
    for (const auto& object : model.getObjects()) {
        if (const auto indices = object->getIndexBuffer())
            enter(
                indices->getArrayID(),
                {indices->getSize(), 1, int32_t(getFormatSizeInBytes(indices->getFormat())), true});
        for (const auto& attrib : object->getAttribBuffers())
            enter(attrib->getArrayID(),
                  {attrib->getSize(), attrib->getDimension(),
                   int32_t(getFormatSizeInBytes(attrib->getFormat())), false});
    }
}

const ShuffleArray::Shape* ShuffleArray::find(const Array* array) const
{
    const auto found = m_shapes.find(array);
    return found == m_shapes.end() ? nullptr : &found->second;
}

bool ShuffleArray::shuffle(hy::vector<unsigned char>& out, const hy::Reference<Array>& array) const
{
    const auto* bytes = array->getData();
    if (!bytes && array->getSize() > 0)
        return false;
    hy::vector<unsigned char> copy(bytes, bytes + array->getSize());
    if (const Shape* shape = find(array.get())) {
        const int64_t n = shape->count, d = shape->components, w = shape->width;
        // An empty shape leaves the bytes as they are, and unshuffle skips the same cases.
        if (n > 0 && d > 0 && w > 0) {
            if (uint64_t(n * d * w) > array->getSize())
                return false;
            if (shape->index && hasDeltas(int(w))) {
                // Each index gives up its own position: 0 1 2 2 1 3 becomes 0 0 0 -1 -3 -2, and a
                // run that rises by one becomes constant.
                for (int64_t i = 0; i < n; ++i) {
                    unsigned char* element = copy.data() + i * w;
                    writeElement(element, int(w), readElement(element, int(w)) - uint32_t(i));
                }
            }
            const hy::vector<unsigned char> elements(copy.begin(), copy.begin() + n * d * w);
            // Groups bytes by significance, then component, then element. With 100 elements of 3
            // components and 4 bytes, byte 2 of component 1 of element 5 moves from (5 * 3 + 1) *
            // 4 + 2 = 66 to (2 * 3 + 1) * 100 + 5 = 705. Bytes beyond the shape keep their places.
            for (int64_t i = 0; i < n; ++i)
                for (int64_t j = 0; j < d; ++j)
                    for (int64_t b = 0; b < w; ++b)
                        copy[(b * d + j) * n + i] = elements[(i * d + j) * w + b];
        }
    }
    out = std::move(copy);
    return true;
}

bool ShuffleArray::unshuffle(const hy::Reference<Array>& array) const
{
    const Shape* shape = find(array.get());
    if (!shape)
        return true;
    const int64_t n = shape->count, d = shape->components, w = shape->width;
    if (n <= 0 || d <= 0 || w <= 0)
        return true;
    unsigned char* bytes = array->getData();
    if (!bytes || uint64_t(n * d * w) > array->getSize())
        return false;
    // The planes are copied first, because the loops below overwrite the array while they still
    // read from it.
    const hy::vector<unsigned char> planes(bytes, bytes + n * d * w);
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < d; ++j)
            for (int64_t b = 0; b < w; ++b)
                bytes[(i * d + j) * w + b] = planes[(b * d + j) * n + i];
    // The reverse of shuffle's order: the deltas were taken from whole elements, so the bytes must
    // be back together before positions are added. The change is made in place, so it must run
    // just once for each stored array.
    if (shape->index && hasDeltas(int(w))) {
        for (int64_t i = 0; i < n; ++i) {
            unsigned char* element = bytes + i * w;
            writeElement(element, int(w), readElement(element, int(w)) + uint32_t(i));
        }
    }
    return true;
}

ArrayCodec::ArrayCodec(zoRES::ImageIO* imageIO, const Model& model) : m_imageIO(imageIO)
{
    const auto& arrays = model.getArrays();
    for (const auto& image : model.getImages()) {
        for (const auto& tile : image->getTiles()) {
            const int32_t id = tile->getArrayID();
            if (id >= 0 && size_t(id) < arrays.size())
                m_tiles[arrays[id].get()] = tile;
        }
    }
}

bool ArrayCodec::encode(hy::vector<unsigned char>& out, const hy::Reference<Array>& array) const
{
    const auto* bytes = array->getData();
    if (!bytes && array->getSize() > 0)
        return false;
    const auto found = m_tiles.find(array.get());
    // Arrays that no tile names, such as index and attribute buffers, are passed on unchanged.
    if (found == m_tiles.end()) {
        out.assign(bytes, bytes + array->getSize());
        return true;
    }
    Tile& tile = *found->second;
    hy::vector<unsigned char> encoded;
    switch (tile.getEncoding()) {
    case Encoding::Raw:
        encoded.assign(bytes, bytes + array->getSize());
        break;
    case Encoding::Jpg:
    case Encoding::Png: {
        const int width = tile.getXSize(), height = tile.getYSize();
        // The pixels have to be present in full, because the view below takes its extent from the
        // tile's size alone.
        if (!m_imageIO || width <= 0 || height <= 0 ||
            uint64_t(width) * uint64_t(height) * sizeof(hyImage::Byte4) > array->getSize())
            return false;
        // A view of the array's own bytes; the encoder only reads them.
        auto* pixels = reinterpret_cast<hyImage::Byte4*>(const_cast<unsigned char*>(bytes));
        const hy::Reference<hyImage::Image> view =
            hy::make<hyImage::TypedImage<hyImage::Byte4>>(width, height, pixels);
        unsigned char* data = nullptr;
        unsigned int size = 0;
        if (tile.getEncoding() == Encoding::Jpg)
            m_imageIO->createJPEGData(view, data, size, m_quality);
        else
            m_imageIO->createPNGData(view, data, size);
        if (!data || size == 0) {
            delete[] data;
            return false;
        }
        encoded.assign(data, data + size);
        delete[] data; // the encoder hands its bytes over
        break;
    }
    default:
        return false;
    }
    // The tile keeps its size as a signed 32-bit number. The test comes before the tile and out
    // are changed, so a failure leaves both as they were.
    if (encoded.size() > uint64_t(std::numeric_limits<int32_t>::max()))
        return false;
    tile.setCompressedArraySize(int32_t(encoded.size()));
    out = std::move(encoded);
    return true;
}

bool ArrayCodec::decode(const hy::Reference<Array>& array) const
{
    const auto found = m_tiles.find(array.get());
    if (found == m_tiles.end())
        return true;
    const Encoding encoding = found->second->getEncoding();
    if (encoding == Encoding::Raw)
        return true;
    // The readers take their length as an unsigned int, so a larger array is refused rather than
    // cut short by the cast below.
    if (!m_imageIO || (encoding != Encoding::Jpg && encoding != Encoding::Png) ||
        array->getSize() > std::numeric_limits<unsigned int>::max() ||
        (!array->getData() && array->getSize() > 0))
        return false;
    const auto size = static_cast<unsigned int>(array->getSize());
    const auto image = encoding == Encoding::Jpg ? m_imageIO->readJPEGData(array->getData(), size)
                                                 : m_imageIO->readPNGData(array->getData(), size);
    if (!image || (!image->bytes() && image->byteSize() > 0))
        return false;
    Array decoded(image->bytes(), image->byteSize());
    // The array now holds pixels, and its size is that of the decoded image instead of the tile's
    // encoded size.
    array->swap(decoded);
    return true;
}

namespace {

// Whether the object has the shape that first-use ordering needs, with arrays of its own.
bool sortable(const Model& model, const Object& object,
              const std::unordered_map<int32_t, int>& uses)
{
    const auto& arrays = model.getArrays();
    const auto owned = [&](int32_t id) {
        // An array with a second user is refused, since reordering it for one object would break
        // the other. uses.at finds every id asked for here, because sortArrays has counted them
        // all beforehand.
        return id >= 0 && size_t(id) < arrays.size() && uses.at(id) == 1 && arrays[id]->getData();
    };
    const auto indices = object.getIndexBuffer();
    if (!indices || indices->getFormat() != Format::Uint16 || !owned(indices->getArrayID()))
        return false;
    const int n = indices->getSize();
    const auto& indexArray = *arrays[indices->getArrayID()];
    if (n < 0 || uint64_t(n) * 2 > indexArray.getSize())
        return false;
    uint16_t largest = 0;
    for (int i = 0; i < n; ++i) {
        const uint16_t v = index16(indexArray.getData(), i);
        // 0xFFFF is not treated as a vertex; sortObject keeps it unchanged.
        if (v != 0xFFFF && v > largest)
            largest = v;
    }
    const bool anyIndex = n > 0;
    for (const auto& attrib : object.getAttribBuffers()) {
        const Format format = attrib->getFormat();
        // Both accepted formats take four bytes, the width that sortObject's copies assume.
        if ((format != Format::Uint32 && format != Format::Single) || !owned(attrib->getArrayID()))
            return false;
        const int64_t size = attrib->getSize(), d = attrib->getDimension();
        // sortObject reads values at the index itself, so a largest index of 9 needs at least 10
        // elements.
        if (size < 0 || (anyIndex && largest >= size))
            return false;
        if (d > 0 && uint64_t(size * d * 4) > arrays[attrib->getArrayID()]->getSize())
            return false;
    }
    return true;
}

void sortObject(const Model& model, const Object& object)
{
    const auto& arrays = model.getArrays();
    const auto& indices = *object.getIndexBuffer();
    Array& indexArray = *arrays[indices.getArrayID()];
    const int n = indices.getSize();

    // Attributes come first because they need the old indices. Indices 5 2 5 0 put old elements 5,
    // 2 and 0 into slots 0, 1 and 2, and the last loop then rewrites the indices as 0 1 0 2.
    for (const auto& attrib : object.getAttribBuffers()) {
        Array& values = *arrays[attrib->getArrayID()];
        const int d = attrib->getDimension();
        const int size = attrib->getSize();
        Array sorted(nullptr, values.getSize());
        hy::vector<bool> marks(size_t(size), false);
        int marked = 0;
        int k = 0;
        for (int i = 0; i < n; ++i) {
            const uint16_t v = index16(indexArray.getData(), i);
            if (v == 0xFFFF || v >= size || marks[v])
                continue;
            marks[v] = true;
            ++marked;
            if (d >= 1) {
                std::memcpy(sorted.getData() + size_t(4) * d * k,
                            values.getData() + size_t(4) * d * v, size_t(4) * d);
                ++k;
            }
        }
        if (marked != size)
            std::printf("warning: unused vertices\n");
        values.swap(sorted);
    }

    // The entry for 0xFFFF is there from the start, so size() - 1 gives the first new vertex 0. At
    // most 65535 other values exist, so new numbers end at 65534 and cannot collide with 0xFFFF.
    std::unordered_map<uint16_t, uint16_t> numbers{{0xFFFF, 0xFFFF}};
    Array renumbered(nullptr, indexArray.getSize());
    for (int i = 0; i < n; ++i) {
        const uint16_t v = index16(indexArray.getData(), i);
        const auto entry = numbers.try_emplace(v, uint16_t(numbers.size() - 1)).first;
        std::memcpy(renumbered.getData() + 2 * i, &entry->second, 2);
    }
    indexArray.swap(renumbered);
}

} // namespace

void sortArrays(Model& model)
{
    // Counted over the whole model before any object is sorted, tiles included, so that sharing
    // between objects is known from the first one on. The arrays must hold plain bytes here, not
    // shuffled ones, since the indices are read as vertex numbers.
    std::unordered_map<int32_t, int> uses;
    for (const auto& image : model.getImages())
        for (const auto& tile : image->getTiles())
            ++uses[tile->getArrayID()];
    for (const auto& object : model.getObjects()) {
        if (const auto indices = object->getIndexBuffer())
            ++uses[indices->getArrayID()];
        for (const auto& attrib : object->getAttribBuffers())
            ++uses[attrib->getArrayID()];
    }
    for (const auto& object : model.getObjects()) {
        if (sortable(model, *object, uses))
            sortObject(model, *object);
    }
}

} // namespace zoBLT
