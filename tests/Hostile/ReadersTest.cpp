// Every reader of outside files meets damaged copies of a valid file: each must end in what it read
// or in an error that names the file, and never take a file that was cut short for a whole one.

#include "Bolt/BoltFixture.h"
#include "Chunkstore/ContainerFormat.h"
#include "Chunkstore/ReadContext.h"
#include "Chunkstore/WriteContext.h"
#include "Damage.h"
#include "Keel/IO/LinearPackets.h"
#include "Keel/IO/SimpleIO.h"
#include "Keel/OS/MemoryIOStream.h"
#include "Prepare/MeshFiles/MeshFile.h"
#include "Resources/Catalog/CatalogFile.h"
#include "Resources/Catalog/CatalogIndex.h"
#include "Scene/DocumentFile.h"
#include "Slicer/Storage/ReadInterfacePB.h"
#include "Slicer/Storage/StoredObjects.h"
#include "Slicer/Storage/WriteInterfacePB.h"
#include "Support/DocumentFixture.h"
#include "Support/Meshes.h"
#include "Support/ShippedSetups.h"
#include "Support/TemporaryDirectory.h"
#include "Torpedo/ToolpathGen.h"
#include "Trellis/PropertyList/JSON.h"
#include "Weft/Storage/EdgeStorage.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <cmath>
#include <functional>
#include <sstream>

using testing::HasSubstr;

namespace {

// The message is looked at only when `read` is false, and the checks want it non-empty then. A
// reader whose code under test hands back no text puts a fixed one here.
struct Outcome {
    bool read;           // what was read is in use
    std::string message; // for a failure
};

using Reader = std::function<Outcome(const std::string& bytes)>;

// Runs the reader on damaged copies. `strict` formats carry their own length, so that a prefix
// read as good is a fault; for the others a prefix may well be a valid file of its own.
void damageAndRead(const std::string& valid, const Reader& read, bool strict,
                   const std::string& mustName = {})
{
    // A reader that refused everything would pass all the rounds below, so the undamaged bytes
    // must read first. ASSERT_TRUE leaves this function only: the calling test goes on to its next
    // format.
    ASSERT_TRUE(read(valid).read) << "the valid file itself";
    const int rounds = hostile::rounds(150);
    for (int round = 0; round < rounds; ++round) {
        // Each round has a generator of its own, seeded by its number, so no round depends on the
        // ones before it. By default the seeds run from 1 to 150; if seed 57 fails,
        // LAYERDESK_HOSTILE_SEED=57 with LAYERDESK_HOSTILE_ROUNDS=1 repeats that round alone.
        const uint32_t seed = hostile::firstSeed() + uint32_t(round);
        const hostile::Damaged damaged = hostile::Damage(seed)(valid);
        const Outcome outcome = read(damaged.bytes);
        // Reading a mutated file is no failure in itself, since a changed byte may leave another
        // valid file. What counts then is what the reader checks for itself, and that it comes
        // back at all.
        if (outcome.read) {
            EXPECT_FALSE(strict && damaged.cutShort)
                << "seed " << seed << ": " << damaged.bytes.size() << " of " << valid.size()
                << " bytes read as whole";
        } else {
            // A caller that passes no name gets a match on any message here, so the next check is
            // the one that still demands some text.
            EXPECT_THAT(outcome.message, HasSubstr(mustName)) << "seed " << seed;
            EXPECT_FALSE(outcome.message.empty()) << "seed " << seed;
        }
    }
}

// Takes centimetres, the unit of the meshes, and gives text in millimetres, the unit of the files.
// Nine significant digits replace the stream's default of six, so 1.2345678 cm becomes "12.345678"
// and not "12.3457".
std::string millimetres(double cm)
{
    std::ostringstream text;
    text.precision(9);
    text << cm * 10;
    return text.str();
}

std::string textStl(const meshes::MeshRef& mesh)
{
    std::string text = "solid shape\n";
    const auto& positions = mesh->getPosition3f();
    for (const auto& triangle : mesh->triangleArray()) {
        // The normal is written as zeros, so the way a facet faces is told only by the order of
        // its vertices. Corners are written out again for each triangle that uses them, as the
        // format has no shared points.
        text += "facet normal 0 0 0\nouter loop\n";
        for (const auto index : triangle) {
            const auto& point = positions[index];
            text += "vertex " + millimetres(point.x) + " " + millimetres(point.y) + " " +
                    millimetres(point.z) + "\n";
        }
        text += "endloop\nendfacet\n";
    }
    return text + "endsolid shape\n";
}

std::string obj(const meshes::MeshRef& mesh)
{
    std::string text = "# shape\n";
    for (const auto& point : mesh->getPosition3f())
        text += "v " + millimetres(point.x) + " " + millimetres(point.y) + " " +
                millimetres(point.z) + "\n";
    // OBJ counts vertices from 1 and the mesh from 0, hence the additions: triangle 0, 1, 2
    // becomes "f 1 2 3".
    for (const auto& triangle : mesh->triangleArray())
        text += "f " + std::to_string(triangle[0] + 1) + " " + std::to_string(triangle[1] + 1) +
                " " + std::to_string(triangle[2] + 1) + "\n";
    return text;
}

// Builds the XML part of a 3MF package. Its unit attribute has to agree with what millimetres()
// writes, and its triangle indices start at 0, unlike those of obj().
std::string modelXml(const meshes::MeshRef& mesh)
{
    std::string text = "<?xml version='1.0'?><model unit='millimeter' "
                       "xmlns='http://schemas.microsoft.com/3dmanufacturing/core/2015/02'>"
                       "<resources><object id='1' type='model'><mesh><vertices>";
    for (const auto& point : mesh->getPosition3f())
        text += "<vertex x='" + millimetres(point.x) + "' y='" + millimetres(point.y) + "' z='" +
                millimetres(point.z) + "'/>";
    text += "</vertices><triangles>";
    for (const auto& triangle : mesh->triangleArray())
        text += "<triangle v1='" + std::to_string(triangle[0]) + "' v2='" +
                std::to_string(triangle[1]) + "' v3='" + std::to_string(triangle[2]) + "'/>";
    // The one object is placed twice, so that reading covers both forms of an item. The last three
    // of the twelve transform numbers are the shift, here 5 mm along x; the second item has no
    // transform and stays where it is.
    return text + "</triangles></mesh></object></resources><build>"
                  "<item objectid='1' transform='1 0 0 0 1 0 0 0 1 5 0 0'/><item objectid='1'/>"
                  "</build></model>";
}

// Wraps the model text in the smallest package the tests need: the relationships entry points to
// the path under which the model is stored, so the two must change together.
std::string zipped(const TemporaryDirectory& directory, const std::string& model)
{
    const std::pair<const char*, std::string> entries[] = {
        {"[Content_Types].xml", "<Types/>"},
        {"_rels/.rels", "<Relationships><Relationship Target='/3D/3dmodel.model' "
                        "Type='http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel'/>"
                        "</Relationships>"},
        {"3D/3dmodel.model", model}};
    const std::string file = directory / "made.zip";
    // Every call uses the same file name, and a test calls this once a round. Truncating drops the
    // entries of the last round, which would otherwise still hold the names added below.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // libzip does not copy the buffers, and the final 0 tells it not to free them. The loop
    // therefore binds to `entries` by reference, and the array has to outlive zip_close, which is
    // what reads the texts and writes the archive.
    for (const auto& [name, text] : entries)
        zip_file_add(archive, name, zip_source_buffer(archive, text.data(), text.size(), 0), 0);
    EXPECT_EQ(zip_close(archive), 0);
    return directory.read("made.zip");
}

// Damage can plant "nan" or "-inf" where a number stood, and number parsers commonly accept both.
// An empty list passes, so the caller checks for that separately.
bool allFinite(const std::vector<zoPRP::NamedMesh>& meshes)
{
    for (const auto& named : meshes) {
        for (const auto& point : named.mesh->getPosition3f()) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
                return false;
        }
    }
    return true;
}

struct Readers : testing::Test {
    // The returned reader keeps a copy of the name but points back to the fixture for its
    // directory, so it must not outlive the test. It writes the bytes under that name, which lets
    // damageAndRead look for the name in the error.
    Reader meshReader(const std::string& name) const
    {
        return [this, name](const std::string& bytes) {
            std::vector<zoPRP::NamedMesh> meshes;
            const hyUtil::Error error = zoPRP::readMeshFile(directory.write(name, bytes), meshes);
            // A reader has two ways to end and nothing between: no error, with at least one mesh
            // and finite coordinates, or an error with the list left empty. Half-read meshes
            // beside an error fail the test.
            EXPECT_TRUE(error || (!meshes.empty() && allFinite(meshes))) << name;
            EXPECT_TRUE(!error || meshes.empty()) << name << ": " << error.message();
            return Outcome{!error, error.message()};
        };
    }

    TemporaryDirectory directory;
};

const meshes::MeshRef kShape =
    meshes::joined({meshes::torus(1, 0.3, 12), meshes::moved(meshes::octahedron(0.5), 3, 0, 0.5)});

} // namespace

TEST_F(Readers, MeshFiles)
{
    ASSERT_FALSE(zoPRP::writeStlFile(directory / "valid.stl", {{kShape, {}}}));
    const std::string binary = directory.read("valid.stl");
    const std::string model = modelXml(kShape);
    // Binary STL states its triangle count after the header and a zip archive keeps its directory
    // at the end, so a cut in either can be noticed. Text STL and OBJ cannot be strict: a cut that
    // takes just the last newline leaves a complete file.
    const struct {
        const char* file;
        std::string bytes;
        bool strict;
    } files[] = {{"binary.stl", binary, true},
                 {"text.stl", textStl(kShape), false},
                 {"shape.obj", obj(kShape), false},
                 {"package.3mf", zipped(directory, model), true}};
    for (const auto& [file, bytes, strict] : files) {
        SCOPED_TRACE(file);
        damageAndRead(bytes, meshReader(file), strict, file);
    }

    SCOPED_TRACE("the model inside a package");
    // Here the XML is damaged first and zipped afterwards, so the archive is in order and the
    // damage reaches the XML. Damage to the finished package mostly stops at the zip's directory,
    // checksums or compressed data.
    const Reader read3mf = meshReader("inner.3mf");
    damageAndRead(
        model, [&](const std::string& xml) { return read3mf(zipped(directory, xml)); }, false,
        "inner.3mf");
}

struct DocumentReader : Readers, DocumentFixture {};

TEST_F(DocumentReader, DocumentFiles)
{
    document.addMesh("torus", meshes::torus(1, 0.3, 12));
    document.addMesh("cube", meshes::cube());
    ASSERT_FALSE(zoDMD::saveDocument(document, directory / "valid.3ld"));
    damageAndRead(
        directory.read("valid.3ld"),
        [&](const std::string& bytes) {
            // All rounds open into the same document, so whatever a refused file leaves behind is
            // there when the next one is opened.
            const hyUtil::Error error =
                zoDMD::openDocument(document, directory.write("damaged.3ld", bytes));
            return Outcome{!error, error.message()};
        },
        true, "damaged.3ld");
}

namespace {

// Reads the fields in the order in which packetStream() writes them; a change to one needs the
// same change in the other. The values are dropped, since the test judges only whether the context
// failed.
struct CountedPacket : ioPacketType {
    CountedPacket() : ioPacketType("counted") {}
    void read(ioReadContext& context) override
    {
        context.startSubPacket();
        // The count comes from the file, so it goes through checkCount with the size of one
        // element before it sizes the vector. Taken as it stands, a damaged count of 0x7fffffff
        // would ask for about 8 GB.
        std::vector<uint32_t> ids(context.checkCount(context.readInt32(), sizeof(uint32_t)));
        context.readUInt32Array(ids.data(), ids.size());
        context.endSubPacket();
        context.readString();
        context.readDouble();
        context.readReference();
    }
};

std::string packetStream(ioWriteMethod method)
{
    hyOS::MemoryIOStream memory;
    ioBufferedStreamOutput output(memory);
    ioSimpleWriter<ioClientWriteContext> writer(output);
    writer.initialize(method);
    ioWriteContext& context = writer.context();
    context.startFile();
    // These serve by their addresses alone, as the identities of the three packets; their values
    // are not set or read here.
    int objects[3];
    const uint32_t ids[] = {7, 0xFFFFFFFF, 3};
    for (int packet = 0; packet < 3; ++packet) {
        // The middle packet has a type that the reading side does not register, so the reader has
        // to get past it to reach the third. That third packet also refers to the object of the
        // unknown one, while the first refers to null.
        context.startPacket(packet == 1 ? "unknown" : "counted", &objects[packet]);
        context.startSubPacket();
        context.writeInt32(3);
        context.writeUInt32Array(ids, 3);
        context.endSubPacket();
        // The length is given because the string holds a zero byte; without it the text would end
        // after "a".
        context.writeString(std::string("a\0b", 3));
        context.writeDouble(0.5 * packet);
        context.writeReference(packet ? &objects[packet - 1] : nullptr);
        context.endPacket();
    }
    context.endFile();
    // The output is buffered, so it must be flushed before the bytes are taken from the memory
    // stream.
    output.flush();
    EXPECT_FALSE(context.failed());
    return memory.bytes();
}

} // namespace

TEST(Packets, PacketStreams)
{
    for (const ioWriteMethod method : {ioWriteMethod::Plain, ioWriteMethod::Tagged}) {
        damageAndRead(
            packetStream(method),
            [](const std::string& bytes) {
                hyOS::MemoryIOStream memory(bytes);
                ioBufferedStreamInput input(memory);
                ioSimpleReader<ioClientReadContext> reader(input);
                if (!reader.initialize())
                    return Outcome{false, "not a packet stream"};
                // The type has to be known before readFile meets its first packet, so the callback
                // is added before that call.
                reader.registry().sigRegisterTypes.addCallback(
                    [&](ioSimplePacketRegistry& registry) {
                        registry.supportedType(std::make_unique<CountedPacket>());
                    });
                reader.context().readFile(reader.client());
                // These bytes come from memory and not from a file, so there is no name to report
                // and damageAndRead is given none.
                return Outcome{!reader.context().failed(), "failed"};
            },
            true);
    }
}

TEST_F(Readers, Catalogs)
{
    // Two files, one of them inside a folder, share the seven bytes of data that follow the index:
    // "b.txt" is "ABC" at offset 0 and "c.png" is "DEFG" at offset 3.
    const std::string index = R"({"name":"Hand","contents":[{"name":"a","type":"dir","contents":[)"
                              R"({"name":"b.txt","type":"file","size":3,"offset":0}]},)"
                              R"({"name":"c.png","type":"file","size":4,"offset":3}]})";
    const size_t size = index.size();
    // After four leading bytes comes the length of the index, lowest byte first. Three bytes of it
    // are taken from `size` and the fourth is written as 0, so the index must stay below 16 MB.
    const std::string valid =
        std::string{'?', '?', '?', '?', char(size), char(size >> 8), char(size >> 16), 0} + index +
        "ABCDEFG";
    damageAndRead(
        valid,
        [&](const std::string& bytes) {
            auto file = hy::make<zoRES::CatalogFile>(directory.write("damaged.kres", bytes), 0);
            const zoRES::CatalogIndex read = zoRES::CatalogIndex::read(*file);
            // The count takes in files and not the folder "a", so a whole catalog has two entries.
            // An index that lost one of them is not taken as read.
            bool whole = read.byIndex.size() == 2;
            for (const auto& entry : read.byIndex) {
                std::string contents;
                // `whole` stands last so that the later entries are still opened and read after
                // one has failed. The size comparison finds missing data: with the last byte cut
                // off, "c.png" gives 3 bytes where its entry says 4.
                whole = !file->open(int64_t(entry->offset()),
                                    int64_t(entry->offset() + entry->size())) &&
                        !file->readToEnd(contents) && contents.size() == entry->size() && whole;
            }
            return Outcome{whole, "damaged.kres"};
        },
        true);
}

namespace {

// A job's documents are JSON text: the printer type, the profile, the material and the schema.
struct JobDocuments : Readers {
    JobDocuments()
    {
        installation.write("Resources/ToolpathSchema.json",
                           setups::resource("ToolpathSchema").dump(2));
        // The runtime directory is shared by the whole process. It is changed after the schema is
        // in place, and the destructor sets it back before the temporary folder is removed, so
        // that later tests find the shipped resources.
        hyOS::AppMain::getInstance().setRuntimeDirectory(installation.path());
    }
    ~JobDocuments() override { hyOS::AppMain::getInstance().setRuntimeDirectory(shippedRoot); }

    // The job's documents with one of them replaced by the given text.
    Outcome startJob(int replaced, const std::string& text)
    {
        // `replaced` is an index into this array: 0 to 2 are handed over as documents and 3 is the
        // schema, which goes by way of the installed file. The test's own list must keep the same
        // order.
        std::string texts[] = {setup.printerType.dump(2), setup.profile.dump(2),
                               setup.material.dump(2), schema};
        texts[replaced] = text;
        // Written in every round, so a damaged schema from an earlier call cannot linger when
        // another document is the one replaced.
        installation.write("Resources/ToolpathSchema.json", texts[3]);
        hyUtil::Error parseError;
        // The parsed value is dropped; the error is kept to compare this parser with the one
        // behind convertFromJSON.
        hyUtil::JSON::parse(texts[replaced], parseError);
        zoTPD::Document documents[3];
        for (int document = 0; document < 3; ++document) {
            documents[document] = zoPLST::convertFromJSON(texts[document]);
            if (!documents[document])
                return {false, "not JSON"};
        }
        // Getting here means that convertFromJSON took all three documents, so an error from the
        // other parser is a disagreement. The schema is left out because convertFromJSON is not
        // given it.
        if (parseError && replaced < 3)
            ADD_FAILURE() << "one parser took what the other refused: " << parseError.message();
        try {
            // Constructing the generator is the whole test, and the object is dropped at once. A
            // refusal must arrive as a std::exception with some text; anything else thrown escapes
            // to the test framework and fails the test.
            hy::make<zoTPD::ToolpathGen>(nullptr, documents[0], documents[1], documents[2]);
            return {true, {}};
        } catch (const std::exception& exception) {
            return {false, exception.what()};
        }
    }

    // Initialised before the constructor's body runs, so it holds the directory that was set
    // before this fixture changed it.
    const hyOS::Filename shippedRoot = hyOS::AppMain::getInstance().getRuntimeDirectory();
    const zoDMD::PrintSetup setup = setups::shipped("fdm");
    const std::string schema = setups::resource("ToolpathSchema").dump(2);
    TemporaryDirectory installation;
};

} // namespace

TEST_F(JobDocuments, PrinterTypesProfilesMaterialsAndTheSchema)
{
    const std::pair<const char*, std::string> documents[] = {
        {"printer type", setup.printerType.dump(2)},
        {"profile", setup.profile.dump(2)},
        {"material", setup.material.dump(2)},
        {"schema", schema}};
    for (int replaced = 0; replaced < 4; ++replaced) {
        SCOPED_TRACE(documents[replaced].first);
        damageAndRead(
            documents[replaced].second,
            [&](const std::string& text) { return startJob(replaced, text); }, false);
    }
}

namespace {

namespace Chunks = orvn::Chunkstore;

// A slicing, support regions and a support graph, each large enough to run over several chunks.
std::string storedObjects()
{
    // The write calls get bare pointers, so these references keep the objects alive until run()
    // has finished.
    const auto slicing = stored::slicing();
    const auto regions = stored::regions();
    const auto graph = stored::graph(1200);
    Chunks::WriteContext context;
    zoSLC::writeSlicing(context, slicing.get());
    zoSLC::writeSupportRegions(context, regions.get());
    zoSLC::writeSupportGraph(context, graph.get());
    EXPECT_FALSE(context.run());
    return context.bytes();
}

} // namespace

TEST_F(Readers, Containers)
{
    const Reader read = [&](const std::string& bytes) {
        Chunks::Registry registry;
        zoWFT::registerMessages(registry);
        zoSLC::registerMessages(registry);
        Chunks::ReadContext context(registry);
        // Held until the read ends, as a caller would, so that a partly read object is freed by
        // the caller and not by the context.
        std::vector<hy::Reference<zoSLC::Slicing>> slicings;
        std::vector<hy::Reference<zoSLC::SupportRegions>> regions;
        std::vector<hy::Reference<zoSLC::SupportStructureGraph>> graphs;
        zoSLC::addSlicingCallback(context, [&](auto slicing) { slicings.push_back(slicing); });
        zoSLC::addSupportRegionsCallback(context, [&](auto held) { regions.push_back(held); });
        zoSLC::addSupportGraphCallback(context, [&](auto graph) { graphs.push_back(graph); });
        hyUtil::Error error = context.open(directory.write("damaged.ldc", bytes));
        if (!error)
            error = context.run();
        // Closing is done whether or not the open or the run failed, and an error from it alone
        // makes the read a failure. If both fail, the earlier error is the one reported.
        const hyUtil::Error closed = context.close();
        if (!error)
            error = closed;
        return Outcome{!error, error.message()};
    };
    const std::string valid = storedObjects();
    damageAndRead(valid, read, true);

    // A cut that falls between two records leaves a file that is well formed up to its end, which
    // random cuts into a file of long records seldom hit: try each of them.
    using namespace Chunks::Format;
    size_t at = kMagic.size(), cuts = 0;
    // Walks the records after the magic: a kind byte, a varint and, for a message, a second varint
    // that replaces the first as the payload's length. A kind byte, a one-byte varint of 40 and 40
    // bytes of payload move `at` on by 42.
    for (uint64_t value = 0; at < valid.size(); ++cuts) {
        const Record record = Record(uint8_t(valid[at++]));
        ASSERT_TRUE(readVarint(valid, at, value));
        if (record == Record::Message) {
            ASSERT_TRUE(readVarint(valid, at, value));
        }
        // The number in an end record is not a length, so nothing is skipped after it.
        if (record != Record::End)
            at += value;
        EXPECT_FALSE(at < valid.size() && read(valid.substr(0, at)).read)
            << "cut after " << at << " of " << valid.size() << " bytes";
    }
    // Guards the loop itself: with few records there would be few cuts, and the test would pass
    // having tried next to nothing.
    EXPECT_GT(cuts, 10u);
}

namespace {

// Each byte goes through uint8_t first, because char may be signed and 0xff would then widen to
// 0xffffffff and swamp the other bytes. The bytes 10 01 00 00 in hex give 0x110, or 272.
uint32_t littleEndian(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

void putLittleEndian(std::string& bytes, size_t at, size_t value)
{
    for (size_t byte = 0; byte < 4; ++byte, value >>= 8)
        bytes[at + byte] = char(value);
}

// The file's structure is compressed and checked, so that damage to the file itself rarely reaches
// the structure's text: this puts the given text in place of it, with the lengths set to match.
std::string withStructure(const std::string& file, const std::string& text)
{
    constexpr size_t kHeader = 16;
    // The header holds the structure's compressed length at byte 8 and the length of the whole
    // file at byte 12; the blocks follow the structure. If 200 of 1000 bytes are structure and the
    // new one takes 230, the two numbers become 230 and 1030.
    const size_t stored = littleEndian(file, 8);
    hy::vector<unsigned char> structure;
    zoBLT::ioCompress(structure, text);
    std::string made = file.substr(0, kHeader) + std::string(structure.begin(), structure.end()) +
                       file.substr(kHeader + stored);
    putLittleEndian(made, 8, structure.size());
    putLittleEndian(made, 12, made.size());
    return made;
}

} // namespace

TEST_F(Readers, RenderModels)
{
    const auto model = boltTest::triangleModel();
    const std::string valid = boltTest::fileBytes(directory, *model);
    const Reader read = [&](const std::string& bytes) {
        const auto model = zoBLT::readFile(directory.write("damaged.blt", bytes));
        // The same bytes through a parser in small pieces, as they come off a connection: a piece
        // may end anywhere, in the header, the structure or a block.
        for (const size_t piece : {size_t(1), size_t(7), size_t(100)}) {
            // Each piece size gets a new domain and parser, so nothing carries over from the last.
            // The domain is drained after the last piece and before the parser is asked for its
            // model.
            boltTest::PublishedDomain domain;
            auto parser = hy::make<zoBLT::Parser>();
            parser->setDomain(&domain.domain);
            boltTest::feed(*parser, bytes, piece);
            domain.drain();
            // A reader is given bytes and not how they were damaged, so a cut is recognised here
            // by comparison: shorter than the valid file and equal to its beginning.
            const bool cutShort =
                bytes.size() < valid.size() && valid.compare(0, bytes.size(), bytes) == 0;
            EXPECT_FALSE(parser->getModel() && cutShort) << "pieces of " << piece;
            // Bytes past the last block fail only the piece that holds them, so pieces may read
            // what the whole file does not, but not the other way round.
            if (!parser->getModel() && model)
                ADD_FAILURE() << "the whole file read, pieces of " << piece << " did not";
        }
        return Outcome{bool(model), "damaged.blt read no model"};
    };
    damageAndRead(valid, read, true, "damaged.blt");

    // Cuts after the header, the structure and each block but the last, where each stage of the
    // reader ends well.
    std::vector<size_t> cuts = {16, 16 + littleEndian(valid, 8)};
    // Each cut is the one before it plus a block's compressed size, so the last must equal the
    // file's length. The check below proves the sums, and that last entry is then removed because
    // it is the whole file and no cut.
    for (const auto& block : model->getBlocks())
        cuts.push_back(cuts.back() + block->getCompressedSize());
    ASSERT_EQ(cuts.back(), valid.size());
    cuts.pop_back();
    for (const size_t cut : cuts)
        EXPECT_FALSE(read(valid.substr(0, cut)).read) << "cut after " << cut << " bytes";

    SCOPED_TRACE("the structure inside a file");
    std::string structure;
    ASSERT_TRUE(zoBLT::ioUncompress(
        structure, hy::vector<unsigned char>(valid.begin() + 16,
                                             valid.begin() + 16 + littleEndian(valid, 8))));
    // The structure's plain text is damaged and then compressed again, so the damage reaches the
    // code that parses it. The first read, with the text unchanged, also shows that
    // withStructure() builds a file that can be read.
    damageAndRead(
        structure, [&](const std::string& text) { return read(withStructure(valid, text)); }, false,
        "damaged.blt");
}
