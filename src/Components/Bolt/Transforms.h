// The transforms of a model's data arrays on their way into and out of a file. The shuffle turns
// index and attribute arrays into byte planes (indices as deltas first), which zlib packs far
// better; the codec stores the pixels of image tiles as JPEG or PNG. Each leaves alone the arrays
// outside its own table. First-use ordering renumbers an object's vertices for the same reason.
#pragma once

#include "Bolt/Model.h"

#include <map>

namespace zoRES {
class ImageIO;
}

namespace zoBLT {

class ShuffleArray {
public:
    explicit ShuffleArray(const Model& model);

    // False, with out untouched, for an array shorter than its buffer's shape. Without an entry
    // the copy is exact.
    bool shuffle(hy::vector<unsigned char>& out, const hy::Reference<Array>& array) const;
    // The inverse, in place; false, with nothing changed, for an array shorter than its shape.
    bool unshuffle(const hy::Reference<Array>& array) const;

private:
    struct Shape {
        int32_t count;      // elements
        int32_t components; // per element
        int32_t width;      // bytes of a component
        bool index;
    };

    const Shape* find(const Array* array) const;

    std::map<const Array*, Shape> m_shapes;
};

class ArrayCodec {
public:
    // The interface may be null; then only "raw" tiles can be coded.
    ArrayCodec(zoRES::ImageIO* imageIO, const Model& model);

    void setCompressionQuality(float quality) { m_quality = quality; }

    // The array as it is stored; stores that length as the tile's compressed array size. False,
    // with nothing changed, when a tile cannot be encoded: no interface, no bytes from the
    // encoder, an unknown encoding, pixels fewer than the tile's shape or a result of 2 GiB.
    bool encode(hy::vector<unsigned char>& out, const hy::Reference<Array>& array) const;
    // Replaces a JPEG or PNG tile's bytes by its pixels. False, with nothing changed, when they
    // cannot be decoded.
    bool decode(const hy::Reference<Array>& array) const;

private:
    zoRES::ImageIO* m_imageIO;
    float m_quality = 1.0f;
    std::map<const Array*, hy::Reference<Tile>> m_tiles;
};

// Renumbers the vertices of each object in the order of their first use by its "uint16" indices.
// Objects that do not have that shape (4-byte attribute components, indices below every attribute's
// size, arrays as long as their buffers say), or that share an array with any other buffer or
// tile, are left as they are.
void sortArrays(Model& model);

} // namespace zoBLT
