/*
 * Writes a model to a file and supplies the steps for reading one back: the header fields, the
 * structure text and the block data. Writing checks the whole model first, encodes every block
 * into memory, turns the structure into compressed JSON and opens the path last. The order
 * matters: block sizes are set in the model before it is converted, and a refused model leaves the
 * path untouched. Decoding a block relies on arrays whose sizes are already recorded, so the
 * structure has to be read before the blocks.
 */
#include "Bolt/FileFormat.h"

#include "Bolt/Structure.h"
#include "Bolt/Transforms.h"
#include "Keel/IO/ZLibCompressor.h"
#include "Keel/OS/File.h"
#include "Resources/ImageIO.h"
#include "Trellis/PropertyList/JSON.h"
#include "Trellis/Services/CallInfo.h"

#include <cstdio>
#include <limits>
#include <map>
#include <optional>

namespace zoBLT {
namespace {

// Readers keep block sizes in 32-bit fields.
constexpr uint64_t kMaxBlockSize = uint64_t(std::numeric_limits<int32_t>::max()); // bytes

// Appends whatever output is ready until the compressor returns null. It never clears the vector,
// so repeated calls build up one continuous stream.
void drain(hyCMP::Compressor& compressor, hy::vector<unsigned char>& out)
{
    while (const auto buffer = compressor.output())
        out.insert(out.end(), buffer->begin(), buffer->end());
}

// Emits the lowest byte first and drops bits beyond the width: 513 in two bytes becomes 01 02.
// Shifting makes the result independent of the machine's byte order.
void putLittleEndian(unsigned char* bytes, uint64_t value, int width)
{
    for (int b = 0; b < width; ++b, value >>= 8)
        bytes[b] = static_cast<unsigned char>(value & 0xFF);
}

// Starts at the last byte, which is the highest, so 01 02 gives 2, then 2 * 256 + 1 = 513.
uint64_t getLittleEndian(const unsigned char* bytes, int width)
{
    uint64_t value = 0;
    for (int b = width - 1; b >= 0; --b)
        value = (value << 8) | bytes[b];
    return value;
}

// What the model's structure uses an array for. An array may have one role only, as the role
// decides which kind of block can hold it.
enum class Role { Unused, Tile, Buffer };

struct ArrayUse {
    Role role = Role::Unused;
    std::optional<uint64_t> length; // bytes, for buffer arrays
};

bool named(Format value)
{
    return !nameOf(value).empty();
}

// The invariants that a reader relies on, and the placement rule.
bool readsBack(const Model& model)
{
    const auto& arrays = model.getArrays();
    std::vector<ArrayUse> uses(arrays.size());
    // Records one reference to an array and refuses it when it conflicts with an earlier one.
    // Several buffers may share an array if they agree on its role and byte length. Tiles pass no
    // length, because no byte count is derived for them here.
    const auto use = [&](int32_t id, Role role, std::optional<uint64_t> length) {
        if (id < 0 || size_t(id) >= arrays.size())
            return false;
        ArrayUse& entry = uses[id];
        if (entry.role != Role::Unused && entry.role != role)
            return false;
        if (length && entry.length && *length != *entry.length)
            return false;
        if (length && *length != arrays[id]->getSize())
            return false;
        entry.role = role;
        if (length)
            entry.length = length;
        return true;
    };

    for (const auto& image : model.getImages()) {
        if (!named(image->getFormat()) || image->getXSize() < 0 || image->getYSize() < 0 ||
            image->getDimension() < 0)
            return false;
        for (const auto& tile : image->getTiles()) {
            if (nameOf(tile->getEncoding()).empty() || tile->getXSize() < 0 ||
                tile->getYSize() < 0 || !use(tile->getArrayID(), Role::Tile, std::nullopt))
                return false;
        }
    }
    for (const auto& shader : model.getShaders()) {
        for (const auto& ref : shader->getImageRefs()) {
            if (nameOf(ref->getInterpolation()).empty())
                return false;
        }
    }
    for (const auto& object : model.getObjects()) {
        const auto indices = object->getIndexBuffer();
        if (!indices || nameOf(indices->getType()).empty() || !named(indices->getFormat()) ||
            indices->getSize() < 0)
            return false;
        // The format was checked above because its value indexes the size table. For example, 300
        // Uint16 indices need an array of exactly 600 bytes.
        const uint64_t indexBytes =
            uint64_t(indices->getSize()) * getFormatSizeInBytes(indices->getFormat());
        if (!use(indices->getArrayID(), Role::Buffer, indexBytes))
            return false;
        for (const auto& attrib : object->getAttribBuffers()) {
            // Multiplied in 64 bits, so two 32-bit factors cannot overflow before the limit is
            // tested. The signs are tested separately, since two negative factors would give a
            // positive product. 1000 vertices of 3 Single components are 3000 values, or 12000
            // bytes.
            const int64_t values = int64_t(attrib->getSize()) * attrib->getDimension();
            if (!named(attrib->getFormat()) || attrib->getSize() < 0 ||
                attrib->getDimension() < 0 || values > std::numeric_limits<int32_t>::max())
                return false;
            if (!use(attrib->getArrayID(), Role::Buffer,
                     uint64_t(values) * getFormatSizeInBytes(attrib->getFormat())))
                return false;
        }
    }
    // An array that nothing refers to would leave a gap in the ids, so it is refused too.
    for (const ArrayUse& entry : uses) {
        if (entry.role == Role::Unused)
            return false;
    }
    for (const auto& block : model.getBlocks()) {
        const int32_t begin = block->getBeginArray(), end = block->getEndArray();
        // The negative test comes before the cast to size_t. An empty range, with begin equal to
        // end, passes.
        if (nameOf(block->getCompression()).empty() || begin < 0 || begin > end ||
            size_t(end) > arrays.size())
            return false;
        const Role wanted =
            block->getCompression() == Compression::Zlib ? Role::Buffer : Role::Tile;
        for (int32_t p = begin; p < end; ++p) {
            if (uses[p].role != wanted)
                return false;
        }
    }
    return true;
}

// The block's bytes exactly as they go into the file; none when an array cannot be transformed.
std::optional<hy::vector<unsigned char>> encodeBlock(const Model& model, const Block& block,
                                                     const ArrayCodec& codec,
                                                     const ShuffleArray& shuffle)
{
    hy::vector<unsigned char> bytes;
    hy::vector<unsigned char> transformed;
    const bool zlib = block.getCompression() == Compression::Zlib;
    hyCMP::ZLibCompressor compressor;
    if (zlib)
        compressor.startCompression();
    for (int32_t p = block.getBeginArray(); p < block.getEndArray(); ++p) {
        const auto& array = model.getArrays()[p];
        if (zlib) {
            if (!shuffle.shuffle(transformed, array))
                return std::nullopt;
            // All arrays of the block feed the same stream, so decoding inflates once and then
            // cuts the result by array size.
            compressor.input(
                compressor.getBuffers().createBuffer(transformed.data(), transformed.size()));
            drain(compressor, bytes);
        } else {
            if (!codec.encode(transformed, array))
                return std::nullopt;
            bytes.insert(bytes.end(), transformed.begin(), transformed.end());
        }
        // Tested after each array, so an oversized block stops early instead of growing further in
        // memory.
        if (bytes.size() > kMaxBlockSize)
            return std::nullopt;
    }
    if (zlib) {
        // The compressor may hold back output until it is finished, so a second drain collects the
        // tail. The size is tested again below because that tail can cross the limit.
        compressor.finish();
        drain(compressor, bytes);
    }
    if (bytes.size() > kMaxBlockSize)
        return std::nullopt;
    return bytes;
}

// An empty range counts as written without calling fwrite, so its pointer may be null. A short
// count from fwrite is a failure.
bool writeAll(std::FILE* file, const void* bytes, size_t size)
{
    return size == 0 || std::fwrite(bytes, 1, size, file) == size;
}

// A partial file must not pass for a model; what is not a plain file (a device) stays.
void removePartial(const hyOS::Filename& path)
{
    hyOS::FileStatus status;
    if (!hyOS::File(path).query(status) && status.isFile)
        hyOS::fileDelete(path);
}

} // namespace

bool writeFile(const hyOS::Filename& path, const Model& model, const WriteParams& params)
{
    if (!readsBack(model))
        return false;

    ArrayCodec codec(zoSupport::ci().find<zoRES::ImageIO>(), model);
    codec.setCompressionQuality(params.jpegQuality);
    const ShuffleArray shuffle(model);

    // Keeps every encoded block in memory until the file is written, because the structure that
    // precedes the blocks depends on their sizes.
    std::map<const Block*, hy::vector<unsigned char>> blockData;
    for (const auto& block : model.getBlocks()) {
        auto bytes = encodeBlock(model, *block, codec, shuffle);
        if (!bytes)
            return false;
        block->setCompressedSize(bytes->size());
        blockData[block.get()] = std::move(*bytes);
    }

    std::string json;
    if (!zoPLST::convertToJSON(convertToPLST(model), json)) {
        std::printf("BLT failed JSON conversion\n");
        return false;
    }
    hy::vector<unsigned char> structure;
    ioCompress(structure, json);

    std::FILE* file = hyOS::fopen(path, "w");
    if (!file) {
        std::printf("BLT failed file open\n");
        return false;
    }

    // With a structure of 500 bytes and blocks of 1000 and 2000, the total is 16 + 500 + 3000 =
    // 3516.
    uint32_t total = uint32_t(HeaderSize) + uint32_t(structure.size());
    for (const auto& [block, bytes] : blockData)
        total += uint32_t(bytes.size()); // the field holds the length modulo 2^32
    // Only the magic number and the versions come from the model's header. Both lengths are
    // computed here, and the model's own length fields are neither used nor updated.
    const Header& header = model.getHeader();
    unsigned char head[HeaderSize];
    putLittleEndian(head, header.magic, 4);
    putLittleEndian(head + 4, header.majorVersion, 2);
    putLittleEndian(head + 6, header.minorVersion, 2);
    putLittleEndian(head + 8, structure.size(), 4);
    putLittleEndian(head + 12, total, 4);

    bool written =
        writeAll(file, head, sizeof head) && writeAll(file, structure.data(), structure.size());
    // Follows the model's block order, not the map's, which is sorted by pointer. After a failure
    // the remaining writes are skipped.
    for (const auto& block : model.getBlocks()) {
        const auto& bytes = blockData[block.get()];
        written = written && writeAll(file, bytes.data(), bytes.size());
    }
    // The error flag has to be read while the file is still open.
    written = !std::ferror(file) && written;
    // fclose stands first so that it runs even after a failed write. It also flushes buffered
    // data, so its own failure means the file is incomplete.
    written = std::fclose(file) == 0 && written;
    if (!written)
        removePartial(path);
    return written;
}

void ioCompress(hy::vector<unsigned char>& out, const hyString::CString& text)
{
    hyCMP::ZLibCompressor compressor;
    compressor.startCompression();
    compressor.input(compressor.getBuffers().createBuffer(text.data(), text.size()));
    compressor.finish();
    drain(compressor, out);
}

// Text is appended as it is inflated, so after a false result it may hold part of the content.
// Completeness is known only once the output is drained.
bool ioUncompress(hyString::CString& text, const hy::vector<unsigned char>& in)
{
    hyCMP::ZLibCompressor compressor;
    compressor.startUncompression();
    compressor.input(compressor.getBuffers().createBuffer(in.data(), in.size()));
    while (const auto buffer = compressor.output())
        text.append(reinterpret_cast<const char*>(buffer->data), buffer->size);
    return compressor.isComplete();
}

// The caller must provide at least 16 bytes. The magic number and version are only copied, not
// checked.
void ioReadHeader(Header& header, const void* bytes)
{
    const auto* in = static_cast<const unsigned char*>(bytes);
    header.magic = uint32_t(getLittleEndian(in, 4));
    header.majorVersion = uint16_t(getLittleEndian(in + 4, 2));
    header.minorVersion = uint16_t(getLittleEndian(in + 6, 2));
    header.structureLength = uint32_t(getLittleEndian(in + 8, 4));
    header.totalLength = uint32_t(getLittleEndian(in + 12, 4));
}

bool ioDecodeBlock(hy::Reference<Block> block, const hy::vector<hy::Reference<Array>>& arrays,
                   const hy::vector<unsigned char>& stored)
{
    const int32_t begin = block->getBeginArray(), end = block->getEndArray();
    if (begin < 0 || begin > end || size_t(end) > arrays.size())
        return false;

    hy::vector<unsigned char> inflated;
    // Points at the stored bytes for an uncompressed block and at the inflated copy otherwise, so
    // the code below serves both.
    const hy::vector<unsigned char>* data = &stored;
    if (block->getCompression() == Compression::Zlib) {
        hyCMP::ZLibCompressor compressor;
        compressor.startUncompression();
        compressor.input(compressor.getBuffers().createBuffer(stored.data(), stored.size()));
        drain(compressor, inflated);
        if (!compressor.isComplete())
            return false;
        data = &inflated;
    }

    // Summing before copying lets short data be refused while all arrays are still untouched.
    // Surplus bytes are accepted and ignored.
    uint64_t needed = 0;
    for (int32_t p = begin; p < end; ++p)
        needed += arrays[p]->getSize();
    if (data->size() < needed)
        return false;

    // Arrays lie back to back in list order: sizes 100 and 50 are read from offsets 0 and 100. An
    // existing buffer is overwritten in place. The bytes arrive still shuffled or encoded, as
    // nothing here reverses those transforms.
    uint64_t offset = 0;
    for (int32_t p = begin; p < end; ++p) {
        Array& array = *arrays[p];
        if (!array.getData())
            array.allocate();
        std::copy_n(data->data() + offset, array.getSize(), array.getData());
        offset += array.getSize();
    }
    return true;
}

} // namespace zoBLT
