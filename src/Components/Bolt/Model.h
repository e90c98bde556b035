// A render model in memory: images cut into tiles, shaders that refer to images, drawable objects
// made of an index buffer and attribute buffers, and the data arrays behind them, grouped into
// blocks for storage. The classes hold values and references; they interpret and check nothing.
#pragma once

#include "Bolt/Header.h"
#include "Keel/Containers.h"
#include "Keel/Reference.h"
#include "Keel/String.h"
#include "Trellis/PropertyList/Item.h"

#include <cstdint>
#include <memory>

namespace zoBLT {

// Files name these values ("uint16", "zlib"), never number them.
enum class Format : int32_t { Uint8 = 0, Uint16 = 1, Uint32 = 2, Half = 3, Single = 4, Double = 5 };
enum class Compression : int32_t { Zlib = 0, None = 1 };
enum class Encoding : int32_t { Jpg = 0, Png = 1, Raw = 2 };
enum class Interpolation : int32_t { Nearest = 0, Linear = 1, Mipmap = 2 };
enum class IndexType : int32_t { Triangles = 0, TriStrips = 1, Lines = 2, LineStrips = 3 };

// Bytes of one element; defined for the six formats only.
uint64_t getFormatSizeInBytes(Format format);

// Held by the six classes that carry free metadata, which the container passes through unchanged.
class WithMetadata {
public:
    hy::Reference<zoPLST::Dictionary> getMetadata() const { return m_metadata; }
    void setMetadata(hy::Reference<zoPLST::Dictionary> metadata)
    {
        m_metadata = std::move(metadata);
    }

private:
    hy::Reference<zoPLST::Dictionary> m_metadata;
};

// The bytes of one data array. The size stays recorded while there is no buffer, so that a model
// read from a file is complete in structure before its data has arrived.
class Array : public hyThread::ReferenceCount {
public:
    // Copies size bytes when data is not null; otherwise the new buffer is zeroed.
    Array(const void* data, uint64_t size);
    explicit Array(uint64_t size) : m_size(size) {}

    // For an array without a buffer; the new buffer is zeroed.
    void allocate();
    void release() { m_data.reset(); }

    unsigned char* getData() { return m_data.get(); }
    const unsigned char* getData() const { return m_data.get(); }
    uint64_t getSize() const { return m_size; }

    void swap(Array& other);

private:
    std::unique_ptr<unsigned char[]> m_data;
    uint64_t m_size;
};

class Tile : public hyThread::ReferenceCount {
public:
    Tile(int32_t xSize, int32_t ySize, int32_t xOffset, int32_t yOffset, Encoding encoding,
         int32_t arrayID, hy::vector<double> defaultValue)
        : m_xSize(xSize), m_ySize(ySize), m_xOffset(xOffset), m_yOffset(yOffset),
          m_encoding(encoding), m_arrayID(arrayID), m_defaultValue(std::move(defaultValue))
    {}

    int32_t getXSize() const { return m_xSize; }
    int32_t getYSize() const { return m_ySize; }
    int32_t getXOffset() const { return m_xOffset; }
    int32_t getYOffset() const { return m_yOffset; }
    Encoding getEncoding() const { return m_encoding; }
    int32_t getArrayID() const { return m_arrayID; }
    // Bytes of the tile's array as stored; 0 until the writer encodes it.
    int32_t getCompressedArraySize() const { return m_compressedArraySize; }
    void setCompressedArraySize(int32_t size) { m_compressedArraySize = size; }
    const hy::vector<double>& getDefaultValue() const { return m_defaultValue; }

private:
    int32_t m_xSize, m_ySize, m_xOffset, m_yOffset; // pixels
    Encoding m_encoding;
    int32_t m_arrayID;
    int32_t m_compressedArraySize = 0;
    hy::vector<double> m_defaultValue;
};

class Image : public hyThread::ReferenceCount {
public:
    Image(int32_t xSize, int32_t ySize, Format format, int32_t dimension)
        : m_xSize(xSize), m_ySize(ySize), m_format(format), m_dimension(dimension)
    {}

    int32_t getXSize() const { return m_xSize; }
    int32_t getYSize() const { return m_ySize; }
    Format getFormat() const { return m_format; }
    int32_t getDimension() const { return m_dimension; } // components per pixel
    const hy::vector<hy::Reference<Tile>>& getTiles() const { return m_tiles; }
    void addTile(hy::Reference<Tile> tile) { m_tiles.push_back(std::move(tile)); }

private:
    int32_t m_xSize, m_ySize; // pixels
    Format m_format;
    int32_t m_dimension;
    hy::vector<hy::Reference<Tile>> m_tiles;
};

class ImageRef : public hyThread::ReferenceCount, public WithMetadata {
public:
    ImageRef(hyString::CString semantics, Interpolation interpolation, int32_t imageID)
        : m_semantics(std::move(semantics)), m_interpolation(interpolation), m_imageID(imageID)
    {}

    const hyString::CString& getSemantics() const { return m_semantics; }
    Interpolation getInterpolation() const { return m_interpolation; }
    int32_t getImageID() const { return m_imageID; }

private:
    hyString::CString m_semantics;
    Interpolation m_interpolation;
    int32_t m_imageID;
};

class Shader : public hyThread::ReferenceCount, public WithMetadata {
public:
    const hy::vector<hy::Reference<ImageRef>>& getImageRefs() const { return m_imageRefs; }
    void addImageRef(hy::Reference<ImageRef> imageRef)
    {
        m_imageRefs.push_back(std::move(imageRef));
    }

private:
    hy::vector<hy::Reference<ImageRef>> m_imageRefs;
};

class IndexBuffer : public hyThread::ReferenceCount, public WithMetadata {
public:
    IndexBuffer(int32_t arrayID, IndexType type, Format format, int32_t size)
        : m_arrayID(arrayID), m_type(type), m_format(format), m_size(size)
    {}

    int32_t getArrayID() const { return m_arrayID; }
    IndexType getType() const { return m_type; }
    Format getFormat() const { return m_format; }
    int32_t getSize() const { return m_size; } // indices

private:
    int32_t m_arrayID;
    IndexType m_type;
    Format m_format;
    int32_t m_size;
};

class AttribBuffer : public hyThread::ReferenceCount, public WithMetadata {
public:
    AttribBuffer(int32_t arrayID, hyString::CString semantics, Format format, int32_t dimension,
                 int32_t size, hy::vector<double> range)
        : m_arrayID(arrayID), m_semantics(std::move(semantics)), m_format(format),
          m_dimension(dimension), m_size(size), m_range(std::move(range))
    {}

    int32_t getArrayID() const { return m_arrayID; }
    const hyString::CString& getSemantics() const { return m_semantics; }
    Format getFormat() const { return m_format; }
    int32_t getDimension() const { return m_dimension; } // components per vertex
    int32_t getSize() const { return m_size; }           // vertices
    const hy::vector<double>& getRange() const { return m_range; }

private:
    int32_t m_arrayID;
    hyString::CString m_semantics;
    Format m_format;
    int32_t m_dimension;
    int32_t m_size;
    hy::vector<double> m_range;
};

class Object : public hyThread::ReferenceCount, public WithMetadata {
public:
    hy::Reference<IndexBuffer> getIndexBuffer() const { return m_indexBuffer; }
    void setIndexBuffer(hy::Reference<IndexBuffer> buffer) { m_indexBuffer = std::move(buffer); }
    const hy::vector<hy::Reference<AttribBuffer>>& getAttribBuffers() const { return m_attribs; }
    void addAttribBuffer(hy::Reference<AttribBuffer> buffer)
    {
        m_attribs.push_back(std::move(buffer));
    }
    // -1 when no shader is set.
    int32_t getShaderID() const { return m_shaderID; }
    void setShaderID(int32_t id) { m_shaderID = id; }

private:
    hy::Reference<IndexBuffer> m_indexBuffer;
    hy::vector<hy::Reference<AttribBuffer>> m_attribs;
    int32_t m_shaderID = -1;
};

// The arrays at the positions [begin, end) of the model's array list, stored together.
class Block : public hyThread::ReferenceCount {
public:
    Block(int32_t beginArray, int32_t endArray, Compression compression)
        : m_beginArray(beginArray), m_endArray(endArray), m_compression(compression)
    {}

    int32_t getBeginArray() const { return m_beginArray; }
    int32_t getEndArray() const { return m_endArray; }
    // Bytes that the block occupies in the file; 0 until the writer stores it.
    uint64_t getCompressedSize() const { return m_compressedSize; }
    void setCompressedSize(uint64_t size) { m_compressedSize = size; }
    Compression getCompression() const { return m_compression; }

private:
    int32_t m_beginArray, m_endArray;
    uint64_t m_compressedSize = 0;
    Compression m_compression;
};

// An array id is the array's position in the array list. Nothing here checks ids or ranges.
class Model : public hyThread::ReferenceCount, public WithMetadata {
public:
    const Header& getHeader() const { return m_header; }
    void setHeader(const Header& header) { m_header = header; }

    const hy::vector<hy::Reference<Image>>& getImages() const { return m_images; }
    const hy::vector<hy::Reference<Shader>>& getShaders() const { return m_shaders; }
    const hy::vector<hy::Reference<Object>>& getObjects() const { return m_objects; }
    const hy::vector<hy::Reference<Block>>& getBlocks() const { return m_blocks; }
    const hy::vector<hy::Reference<Array>>& getArrays() const { return m_arrays; }

    void addImage(hy::Reference<Image> image) { m_images.push_back(std::move(image)); }
    void addShader(hy::Reference<Shader> shader) { m_shaders.push_back(std::move(shader)); }
    void addObject(hy::Reference<Object> object) { m_objects.push_back(std::move(object)); }
    void addBlock(hy::Reference<Block> block) { m_blocks.push_back(std::move(block)); }
    void addArray(hy::Reference<Array> array) { m_arrays.push_back(std::move(array)); }

private:
    Header m_header;
    hy::vector<hy::Reference<Image>> m_images;
    hy::vector<hy::Reference<Shader>> m_shaders;
    hy::vector<hy::Reference<Object>> m_objects;
    hy::vector<hy::Reference<Block>> m_blocks;
    hy::vector<hy::Reference<Array>> m_arrays;
};

} // namespace zoBLT
