/*
 * Checks the container format from both ends. A file assembled byte by byte goes to the parser
 * whole, in pieces and damaged, and models from the fixture are written, read back and compared,
 * so that a mistake made alike in writer and parser still shows against the handmade bytes.
 * parse() is the common path for data: feed the parser, drain the domain's queue, then compare
 * what was announced with what the parser holds. Further tests look at models the writer refuses,
 * writes that fail midway, and the block and structure codecs called directly.
 */
#include "Bolt/FileFormat.h"
#include "Bolt/Parser.h"
#include "BoltFixture.h"
#include "Keel/IO/ZLibCompressor.h"
#include "Keel/String.h"

#include <sys/resource.h>

#include <cmath>
#include <csignal>

using namespace zoBLT;
using namespace boltTest;

namespace {

// finish() has to come before the output is drained, or the tail of the stream would be missing;
// the loop joins the buffers up to the first null.
Bytes zlib(const Bytes& bytes)
{
    hyCMP::ZLibCompressor compressor;
    compressor.startCompression();
    compressor.input(compressor.getBuffers().createBuffer(bytes.data(), bytes.size()));
    compressor.finish();
    Bytes out;
    while (const auto buffer = compressor.output())
        out.insert(out.end(), buffer->begin(), buffer->end());
    return out;
}

// Lowest byte first: 0x51AC7461 at width 4 gives 61 74 AC 51, which is how the tests expect the
// file to begin.
void putLE(std::string& out, uint64_t value, int width)
{
    for (int b = 0; b < width; ++b, value >>= 8)
        out += char(value & 0xFF);
}

// Goes from the highest byte down. The cast to uint8_t keeps bytes from 0x80 up from being
// sign-extended into the rest of the value. The caller must see that at + width lies within the
// string.
uint64_t getLE(const std::string& bytes, size_t at, int width)
{
    uint64_t value = 0;
    for (int b = width - 1; b >= 0; --b)
        value = (value << 8) | uint8_t(bytes[at + b]);
    return value;
}

std::string text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A file put together by hand: three "uint16" indices 5, 6, 8 in a "zlib" block (shuffled to
// 05 05 06 00 00 00) and a raw tile of one pixel in a "none" block, then an empty "none" block.
std::string handMadeFile(uint16_t major = 1, uint16_t minor = 1, const char* encoding = "raw")
{
    const Bytes indexBlock = zlib({0x05, 0x05, 0x06, 0x00, 0x00, 0x00});
    const std::string tileBlock = "\x01\x02\x03\x04";
    // Array ranges are half-open: [0,1] holds array 0, [1,2] array 1 and [2,2] nothing. The first
    // block's size is that of its compressed bytes, known only once zlib() has run.
    const std::string json = hyString::format(
        R"({"images":[{"size":[1,1],"format":"uint8","dim":4,"tiles":[{"offset":[0,0],)"
        R"("size":[1,1],"default":[],"encoding":"%s","arraySize":4,"arrayID":1}]}],)"
        R"("shaders":[],"objects":[{"indices":{"arrayID":0,"type":"triangles",)"
        R"("format":"uint16","size":3},"attribs":[],"shaderID":-1}],"blocks":[)"
        R"({"arrays":[0,1],"size":%zu,"compression":"zlib"},)"
        R"({"arrays":[1,2],"size":4,"compression":"none"},)"
        R"({"arrays":[2,2],"size":0,"compression":"none"}]})",
        encoding, indexBlock.size());
    const Bytes structure = zlib(Bytes(json.begin(), json.end()));
    std::string file;
    putLE(file, 0x51AC7461, 4);
    putLE(file, major, 2);
    putLE(file, minor, 2);
    putLE(file, structure.size(), 4);
    // The header takes 4 + 2 + 2 + 4 + 4 = 16 bytes, and the total length counts it along with the
    // structure and the blocks. The last block is empty and adds nothing.
    putLE(file, 16 + structure.size() + indexBlock.size() + tileBlock.size(), 4);
    return file + text(structure) + text(indexBlock) + tileBlock;
}

struct Parsed {
    hy::Reference<Model> model;
    std::vector<std::string> heard;
};

Parsed parse(const std::string& bytes, size_t piece)
{
    PublishedDomain domain;
    auto parser = hy::make<Parser>();
    parser->setDomain(&domain.domain);
    Notices notices(*parser);
    feed(*parser, bytes, piece);
    // Announcements wait in the domain's queue until it is drained, so the notices may be read
    // only after this.
    domain.drain();
    if (parser->getModel()) {
        EXPECT_EQ(parser->getModel(), notices.model);
    }
    return {parser->getModel(), notices.heard};
}

} // namespace

TEST(Bolt, AHandMadeFileReadsTheSameInAnyPieces)
{
    const std::string file = handMadeFile();
    // Single bytes split the header fields and the blocks across calls, so the parser has to keep
    // its state between them.
    for (const size_t piece : {file.size(), size_t(16384), size_t(1)}) {
        const auto [model, heard] = parse(file, piece);
        ASSERT_TRUE(model) << piece;
        // The empty block after the tile is read and announced too.
        EXPECT_THAT(heard, testing::ElementsAre("model", "0", "1", "")) << piece;
        ASSERT_EQ(model->getArrays().size(), 2u);
        EXPECT_THAT(valuesOf<uint16_t>(*model->getArrays()[0]), testing::ElementsAre(5, 6, 8));
        EXPECT_THAT(bytesOf(*model->getArrays()[1]), testing::ElementsAre(1, 2, 3, 4));
    }
}

TEST(Bolt, TheReaderEndsIncompleteOnABrokenOrCutFile)
{
    const std::string file = handMadeFile();
    // A higher minor version is read and kept, while major version 2 below is refused.
    const auto minor9 = parse(handMadeFile(1, 9), 7).model;
    ASSERT_TRUE(minor9);
    EXPECT_EQ(minor9->getHeader().minorVersion, 9);

    std::string badMagic = file;
    badMagic[0] = 'x';
    std::string badZlib = file;
    // The tile's 4 bytes end the file and the 4-byte checksum stands before them, at size - 8 to
    // size - 5, so size - 6 hits it. A longer tile or a filled last block would move it.
    badZlib[file.size() - 6] ^= 0x55; // inside the zlib block's checksum
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"magic", badMagic},
        {"major version 2", handMadeFile(2, 1)},
        {"cut in the last block", file.substr(0, file.size() - 1)},
        {"broken zlib block", badZlib},
        {"structure that is not zlib", file.substr(0, 16) + std::string(200, 'j')},
        {"tile that does not decode", handMadeFile(1, 1, "png")},
    };
    for (const auto& [what, bytes] : cases) {
        for (const size_t piece : {bytes.size(), size_t(1)})
            EXPECT_FALSE(parse(bytes, piece).model) << what << " in pieces of " << piece;
    }
    // A byte after the last block spoils the parse only when it comes in the block's own piece.
    EXPECT_FALSE(parse(file + "x", file.size() + 1).model);
    EXPECT_TRUE(parse(file + "x", file.size()).model);
}

TEST(Bolt, AClosedParserForgetsItsModelAndIgnoresMoreData)
{
    const std::string file = handMadeFile();
    auto parser = hy::make<Parser>();
    // 40 bytes cover the 16-byte header and part of the structure, so the parser is closed in
    // mid-parse.
    feed(*parser, file.substr(0, 40), 40);
    parser->close(false);
    feed(*parser, file.substr(40), 1000);
    EXPECT_FALSE(parser->getModel());

    // Without a domain the parse runs and announces nothing.
    auto quiet = hy::make<Parser>();
    feed(*quiet, file, 5);
    EXPECT_TRUE(quiet->getModel());
}

TEST(Bolt, TheWriterLaysOutHeaderStructureAndBlocks)
{
    const TemporaryDirectory directory;
    const auto model = triangleModel();
    const std::string bytes = fileBytes(directory, *model);

    // The length is given because the literal holds zero bytes; without it the string would end
    // after five.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x61\x74\xAC\x51\x01\x00\x01\x00", 8));
    const uint64_t structureLength = getLE(bytes, 8, 4);
    EXPECT_EQ(getLE(bytes, 12, 4), bytes.size());
    // The writer stores the compressed sizes in the model's own blocks, so they are read after the
    // file is written.
    const uint64_t blocks =
        model->getBlocks()[0]->getCompressedSize() + model->getBlocks()[1]->getCompressedSize();
    EXPECT_EQ(16 + structureLength + blocks, bytes.size());
    // The raw tile is stored as it is, last, and its length is stored in the tile.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x0A\x14\x1E\x28\x32\x3C\x46\x50"));
    EXPECT_EQ(model->getImages()[0]->getTiles()[0]->getCompressedArraySize(), 8);

    const auto read = readFile(directory / "model.blt");
    ASSERT_TRUE(read);
    for (size_t i = 0; i < model->getArrays().size(); ++i)
        EXPECT_EQ(bytesOf(*read->getArrays()[i]), bytesOf(*model->getArrays()[i])) << i;

    // Sizes from an earlier file are replaced; another minor version is written as it stands.
    model->getBlocks()[0]->setCompressedSize(12345);
    Header header;
    header.minorVersion = 7;
    model->setHeader(header);
    const std::string again = fileBytes(directory, *model, "again.blt");
    // The minor version sits at byte 6, after 4 bytes of magic and 2 of major version.
    EXPECT_EQ(getLE(again, 6, 2), 7u);
    EXPECT_NE(model->getBlocks()[0]->getCompressedSize(), 12345u);
}

TEST(Bolt, EmptyBlocksAndModelsWithoutBlocks)
{
    const TemporaryDirectory directory;
    Model empty;
    const std::string bytes = fileBytes(directory, empty);
    EXPECT_EQ(getLE(bytes, 12, 4), 16 + getLE(bytes, 8, 4));
    EXPECT_EQ(bytes.size(), 16 + getLE(bytes, 8, 4));
    EXPECT_TRUE(readFile(directory / "model.blt"));

    // An object of no indices and a tile of no pixels: an empty "zlib" block is still a stream.
    auto model = hy::make<Model>();
    auto object = hy::make<Object>();
    object->setIndexBuffer(hy::make<IndexBuffer>(0, IndexType::Lines, Format::Uint32, 0));
    model->addObject(object);
    auto image = hy::make<Image>(0, 0, Format::Uint8, 4);
    image->addTile(hy::make<Tile>(0, 0, 0, 0, Encoding::Raw, 1, hy::vector<double>{}));
    model->addImage(image);
    model->addArray(hy::make<Array>(nullptr, 0));
    model->addArray(hy::make<Array>(nullptr, 0));
    model->addBlock(hy::make<Block>(0, 1, Compression::Zlib));
    model->addBlock(hy::make<Block>(1, 2, Compression::None));
    model->addBlock(hy::make<Block>(2, 2, Compression::Zlib));
    fileBytes(directory, *model);
    // Compressing nothing still yields the zlib header and checksum, while a "none" block of no
    // bytes stays empty.
    EXPECT_GT(model->getBlocks()[0]->getCompressedSize(), 0u);
    EXPECT_EQ(model->getBlocks()[1]->getCompressedSize(), 0u);
    // Reading goes past the empty block to the last one.
    EXPECT_TRUE(readFile(directory / "model.blt"));
}

TEST(Bolt, AModelThatWouldNotReadBackIsNotWritten)
{
    const TemporaryDirectory directory;
    const std::string path = directory / "model.blt";
    // Old contents show whether a refused write touched the file.
    directory.write("model.blt", "old");
    const struct {
        const char* what;
        std::function<void(Model&)> damage;
    } cases[] = {
        {"tile array in a zlib block",
         [](Model& m) { m.addBlock(hy::make<Block>(2, 3, Compression::Zlib)); }},
        {"buffer array in a none block",
         [](Model& m) { m.addBlock(hy::make<Block>(1, 2, Compression::None)); }},
        {"block past the arrays",
         [](Model& m) { m.addBlock(hy::make<Block>(2, 4, Compression::None)); }},
        {"an array nobody names", [](Model& m) { m.addArray(hy::make<Array>(nullptr, 4)); }},
        {"an object without indices", [](Model& m) { m.addObject(hy::make<Object>()); }},
        {"an array shorter than its buffer",
         [](Model& m) {
             auto object = hy::make<Object>();
             object->setIndexBuffer(
                 hy::make<IndexBuffer>(1, IndexType::Triangles, Format::Uint32, 3));
             m.addObject(object);
         }},
        {"an unknown encoding",
         [](Model& m) {
             m.getImages()[0]->addTile(
                 hy::make<Tile>(1, 1, 0, 0, static_cast<Encoding>(9), 2, hy::vector<double>{}));
         }},
        {"a PNG tile without an image interface",
         [](Model& m) {
             m.getImages()[0]->addTile(
                 hy::make<Tile>(1, 1, 0, 0, Encoding::Png, 2, hy::vector<double>{}));
         }},
    };
    for (const auto& [what, damage] : cases) {
        const auto model = triangleModel();
        damage(*model);
        EXPECT_FALSE(writeFile(path, *model, {})) << what;
        EXPECT_EQ(directory.read("model.blt"), "old") << what;
    }

    testing::internal::CaptureStdout();
    EXPECT_FALSE(writeFile(directory / "missing/model.blt", *triangleModel(), {}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BLT failed file open\n");

    // JSON has no NaN.
    const auto model = triangleModel();
    // The attribute is sound but for the NaN: it reuses array 1 with the format and size of
    // "position", so the refusal comes from the JSON conversion.
    model->getObjects()[0]->addAttribBuffer(
        hy::make<AttribBuffer>(1, "uv", Format::Single, 3, 3, hy::vector<double>{std::nan("")}));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(writeFile(path, *model, {}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BLT failed JSON conversion\n");
    EXPECT_EQ(directory.read("model.blt"), "old");
}

TEST(Bolt, AFileThatCannotBeWrittenWholeIsRemoved)
{
    const TemporaryDirectory directory;
    // Files may grow to 64 bytes: the header and the structure do not fit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. With SIGXFSZ
    // ignored, a write past 64 bytes returns an error instead of ending the process.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = writeFile(directory / "model.blt", *triangleModel(), {});
    // Put back before the checks, since the limit holds for the whole process and would also cut
    // other files it writes.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(directory / "model.blt"));
}

TEST(Bolt, BlocksAndStructuresThatDoNotInflateAreRefused)
{
    EXPECT_EQ(Header().structureLength, 0u);
    EXPECT_EQ(Header().totalLength, 0u);

    hy::vector<hy::Reference<Array>> arrays{hy::make<Array>(4), hy::make<Array>(4)};
    const auto raw = hy::make<Block>(0, 2, Compression::None);
    EXPECT_FALSE(ioDecodeBlock(raw, arrays, {1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(arrays[0]->getData(), nullptr); // refused before anything was allocated
    const auto packed = hy::make<Block>(0, 2, Compression::Zlib);
    Bytes stream = zlib({1, 2, 3, 4, 5, 6, 7, 8});
    // Without its last two bytes the stream lacks half of its checksum, though the data is all
    // there.
    EXPECT_FALSE(ioDecodeBlock(packed, arrays, Bytes(stream.begin(), stream.end() - 2)));
    // Eight bytes are the right amount for two arrays, so it is the range that is refused: it ends
    // at 3 and there are 2 arrays.
    EXPECT_FALSE(ioDecodeBlock(hy::make<Block>(1, 3, Compression::None), arrays, Bytes(8)));
    EXPECT_EQ(arrays[0]->getData(), nullptr);
    // The eight bytes are dealt out in array order, 1 to 4 to the first array and 5 to 8 to the
    // second.
    ASSERT_TRUE(ioDecodeBlock(packed, arrays, stream));
    EXPECT_THAT(bytesOf(*arrays[1]), testing::ElementsAre(5, 6, 7, 8));

    std::string text;
    hy::vector<unsigned char> compressed;
    ioCompress(compressed, "structure");
    ASSERT_TRUE(ioUncompress(text, compressed));
    EXPECT_EQ(text, "structure");
    compressed[3] ^= 0xFF;
    EXPECT_FALSE(ioUncompress(text, compressed));
}
