/*
 * Feeds STL, OBJ and 3MF files, mostly built in memory as strings, to the mesh reader and checks
 * the mesh or the error that comes back. One small corner tetrahedron, spelled in each format with
 * the oddities that the format allows, is the base of most cases; the damaged files are made from
 * it and from a cube by replacing text or patching bytes. The fixture writes the bytes to a
 * temporary directory, reads them back through the public function and packs the ZIP archives for
 * 3MF. Files count in millimetres unless they name another unit, and meshes in centimetres.
 */
#include "Prepare/MeshFiles/MeshFile.h"

#include "Support/Meshes.h"
#include "Support/TemporaryDirectory.h"
#include "Weft/Measures.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <cstring>
#include <random>

using namespace meshes;
using namespace zoPRP;
using hyLinear::AffineMatrix;
using hyString::replaceAll;
using testing::HasSubstr;

namespace {

// All three are the corner of a 10 mm cube: a tetrahedron of 1/6 cm^3.
constexpr double kVolume = 1.0 / 6;

// Mixes what text STL files contain in practice: both kinds of line end, keywords in either case,
// several facets on a line, a signed exponent, normals that are not numbers, and two solids. The
// normals have to be ignored, and the two solids must weld into one closed body, since neither is
// closed alone.
const std::string kTextStl = "solid a corner\r\n"
                             "facet normal 0 0 -1\r\n outer loop\r\n"
                             "vertex 0 0 0\r\n vertex 0 10 0\r\n vertex +1.0e+01 0 0\r\n"
                             "endloop\r\n endfacet\r\n"
                             "FACET NORMAL -1.#IND nan nan OUTER LOOP\n"
                             "VERTEX -0 0 0 VERTEX 10 0 0 VERTEX 0 0 10 ENDLOOP ENDFACET\n"
                             "endsolid a corner\n"
                             "solid\n"
                             "facet normal 0 0 0 outer loop\n"
                             "vertex 0 0 0 vertex 0 0 10 vertex 0 10 0 endloop endfacet\n"
                             "facet normal 0 0 0 outer loop\n"
                             "vertex 10 0 0 vertex 0 10 0 vertex 0 0 10 endloop endfacet\n"
                             "endsolid\n";

// The second face uses vertex 4 before its line appears, and is continued over a line break.
// Vertices 4 and 5 coincide and must be welded. With five vertices read, the relative face -5 -1
// -3 means 1 5 3. The text ends without a line break, so tests can append a further index to the
// last face.
const std::string kObj = "# a corner\nmtllib none.mtl\nv 0 0 0\nv 10 0 0 1.0\nv 0 10 0\nvn 0 0 1\n"
                         "f 1/1/1 3//1 2/1\nf 1 2 \\\n 4\nv 0 0 10\nv 0 0 10\n"
                         "g rest\nf -5 -1 -3 # relative\nf 2 3 4";

const std::string kCornerObject =
    R"(<object id="1" name="corner"><mesh><vertices>
       <vertex x="0" y="0" z="0"/><vertex x="10" y="0" z="0"/>
       <vertex x="0" y="10" z="0"/><vertex x="0" y="0" z="10"/></vertices><triangles>
       <triangle v1="0" v2="2" v3="1"/><triangle v1="0" v2="1" v3="3"/>
       <triangle v1="0" v2="3" v3="2"/><triangle v1="1" v2="2" v3="3"/></triangles></mesh></object>)";

// The default builds object 1 once. Passing empty items gives a model that just supplies objects
// to others. Attributes here are in single quotes and elsewhere in double ones, so both reach the
// reader.
std::string model(const std::string& objects, const std::string& items = R"(<item objectid="1"/>)",
                  const std::string& unit = "millimeter")
{
    return "<model unit='" + unit + "'><resources>" + objects + "</resources><build>" + items +
           "</build></model>";
}

std::string group(int id, const std::string& components)
{
    return "<object id='" + std::to_string(id) + "'><components>" + components +
           "</components></object>";
}

// A closed plate of n by n cells of 1 mm, 2 mm thick, in whole millimetres: the most regular model
// that exporters write, whose XML packs about eight to one.
std::string plate(int n)
{
    std::string vertices, triangles;
    // Gives the index of a vertex in the order in which the loops below write them: bottom before
    // top, then by i, then by j. With n = 1, id(1, 0, 1) is (2 + 1) * 2 + 0 = 6. The two must
    // change together.
    const auto id = [n](int i, int j, int top) { return (top * (n + 1) + i) * (n + 1) + j; };
    for (int top = 0; top < 2; ++top) {
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j)
                vertices += "<vertex x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(j) +
                            "\" z=\"" + std::to_string(2 * top) + "\"/>\n";
        }
    }
    const auto triangle = [&](int a, int b, int c) {
        triangles += "<triangle v1=\"" + std::to_string(a) + "\" v2=\"" + std::to_string(b) +
                     "\" v3=\"" + std::to_string(c) + "\"/>\n";
    };
    // Each quad a b c d is counter-clockwise seen from outside.
    const auto quad = [&](int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // The top runs round the cell one way and the bottom the other, so that both face
            // outward.
            quad(id(i, j, 1), id(i + 1, j, 1), id(i + 1, j + 1, 1), id(i, j + 1, 1));
            quad(id(i, j, 0), id(i, j + 1, 0), id(i + 1, j + 1, 0), id(i + 1, j, 0));
        }
        // The four side walls, one cell of each per step. They reuse the vertices of the top and
        // bottom edges, which closes the plate without any welding.
        quad(id(i, 0, 0), id(i + 1, 0, 0), id(i + 1, 0, 1), id(i, 0, 1));
        quad(id(i + 1, n, 0), id(i, n, 0), id(i, n, 1), id(i + 1, n, 1));
        quad(id(0, i + 1, 0), id(0, i, 0), id(0, i, 1), id(0, i + 1, 1));
        quad(id(n, i, 0), id(n, i + 1, 0), id(n, i + 1, 1), id(n, i, 1));
    }
    return "<object id=\"1\" name=\"plate\"><mesh><vertices>\n" + vertices +
           "</vertices><triangles>\n" + triangles + "</triangles></mesh></object>";
}

// Overwrites as many bytes as T has, in the machine's own byte order, so the type of the argument
// matters: an int or a float replaces four bytes. The length of the file stays the same.
template <class T>
std::string patched(std::string bytes, size_t offset, T value)
{
    std::memcpy(&bytes.at(offset), &value, sizeof value);
    return bytes;
}

class MeshFile : public testing::Test {
protected:
    // For files that must load: the message is compared with an empty string so that a failure
    // prints its reason. Tests of broken files call readMeshFile() themselves.
    std::vector<NamedMesh> read(const std::string& name, const std::string& bytes)
    {
        std::vector<NamedMesh> meshes;
        EXPECT_EQ(readMeshFile(m_directory.write(name, bytes), meshes).message(), "");
        return meshes;
    }

    // Goes through the real writer, so the bytes have the layout it produces: an 80-byte header, a
    // count of four bytes and 50 bytes per triangle.
    std::string binaryStl(const std::vector<zoWFT::PlacedMesh>& bodies)
    {
        EXPECT_FALSE(writeStlFile(m_directory / "written.stl", bodies));
        return m_directory.read("written.stl");
    }

    struct Entry {
        std::string name, text;
        bool isStored = false; // not compressed
    };

    // Replaces the archive of any earlier call. The 0 after the size tells libzip not to take
    // ownership of the text, which it reads when zip_close() writes the archive; the entries must
    // therefore live until then, and are taken by reference.
    std::string zipOf(const std::vector<Entry>& entries)
    {
        zip_t* archive =
            zip_open((m_directory / "made.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, text, isStored] : entries) {
            const zip_int64_t index = zip_file_add(
                archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
            if (isStored)
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return m_directory.read("made.zip");
    }

    // The additional entries come first in the archive, then the root model. The relationships
    // list a thumbnail before the model and spell the model's path in another case than its entry,
    // so the reader has to choose by type and ignore case.
    std::string package(const std::string& root, const std::string& other = "",
                        std::vector<Entry> more = {}, bool isRootStored = false)
    {
        more.push_back({"3D/root.model", root, isRootStored});
        more.push_back({"3D/other.model", other});
        more.push_back(
            {"_rels/.rels",
             "<Relationships><Relationship Target='/a.png' Type='x/thumbnail'/>"
             "<Relationship Target='/3d/Root.model' Type='x/3dmodel'/></Relationships>"});
        return zipOf(more);
    }

    TemporaryDirectory m_directory;
};

} // namespace

TEST_F(MeshFile, EveryFormatGivesTheSameWeldedMeshInCentimetres)
{
    const std::string binary = binaryStl({{read("first.obj", kObj).at(0).mesh, {}}});
    // The third file is binary although its header starts with "solid", the first word of a text
    // STL, so that word cannot decide the format. The 3MF file has a different file name, so there
    // "corner" must come from the object.
    const std::pair<std::string, std::string> files[] = {
        {"corner.stl", kTextStl},
        {"corner.STL", binary},
        {"corner.stl", "solid " + binary.substr(6)},
        {"corner.obj", kObj},
        {"other name.3mf", package(model(kCornerObject))},
    };
    for (const auto& [name, bytes] : files) {
        const std::vector<NamedMesh> meshes = read(name, bytes);
        ASSERT_EQ(meshes.size(), 1u) << name;
        EXPECT_EQ(meshes[0].name, "corner");
        // Four vertices remain of the twelve that an STL file writes out for four triangles, which
        // shows that equal corners were joined.
        EXPECT_EQ(meshes[0].mesh->maxVertexID(), 4u) << name;
        EXPECT_FALSE(meshes[0].mesh->needsRepair()) << name;
        // The sign matters: a mesh turned inside out would give -1/6. The size shows that 10 mm
        // was read as 1 cm.
        EXPECT_NEAR(signedVolume(meshes[0].mesh.get()), kVolume, 1e-7) << name;
    }
}

TEST_F(MeshFile, PlacedBodiesAreWrittenInMillimetresAndFaceOutward)
{
    // The second cube is scaled first and then moved, so it spans 4 to 6 in x. The negative factor
    // mirrors it, which would turn its triangles inward unless the writer reverses their order.
    const std::string bytes =
        binaryStl({{cube(), {}}, {cube(), AffineMatrix().translate(5, 0, 0).scale(-2, 1, 1)}});
    ASSERT_EQ(bytes.size(), 84u + 24 * 50);
    float firstFacet[6];
    std::memcpy(firstFacet, &bytes[84], sizeof firstFacet);
    // A facet starts with its normal and then its first corner, here in millimetres: half of the 1
    // cm cube is 5.
    EXPECT_THAT(firstFacet, testing::ElementsAre(0, -1, 0, -5, -5, 0));

    const MeshRef mesh = read("two.stl", bytes).at(0).mesh;
    // The volumes are 1 and 2 cm³. Had the mirrored cube stayed inside out, they would add up to
    // -1.
    EXPECT_DOUBLE_EQ(signedVolume(mesh.get()), 3.0);
    EXPECT_EQ(mesh->getBoundingBox().max.x, 6.0);
    EXPECT_TRUE(writeStlFile(m_directory / "no/such.stl", {{cube(), {}}}));
}

TEST_F(MeshFile, BrokenMeshesLoadAndSayThatTheyNeedRepair)
{
    // A hole, a triangle turned the wrong way, and two cubes that share one vertical edge, where
    // four faces meet. read() also checks that none of them is an error.
    for (const MeshRef& mesh : {withoutFirstTriangle(cube()), withFirstTriangleFlipped(cube()),
                                joined({cube(), moved(cube(), 1, 1, 0)})})
        EXPECT_TRUE(read("broken.stl", binaryStl({{mesh, {}}})).at(0).mesh->needsRepair());
}

TEST_F(MeshFile, AConcavePolygonIsCoveredWithoutOverlap)
{
    // A U shape whose last vertex lies in the middle of a straight side. A plain fan from the
    // first vertex would include (0, 0), (20, 30), (20, 10), which is turned the other way and
    // covers the notch.
    const MeshRef mesh =
        read("u.obj", "v 0 0 0\nv 30 0 0\nv 30 0 30\nv 20 0 30\nv 20 0 10\nv 10 0 10\n"
                      "v 10 0 30\nv 0 0 30\nv 0 0 15\nf 1 2 3 4 5 6 7 8 9\n")
            .at(0)
            .mesh;
    // Nine vertices give 9 - 2 = 7 triangles, so the one on the straight side is kept as well.
    ASSERT_EQ(mesh->maxTriangleID(), 7u);
    for (const hyLinear::NormalFlt& normal : triangleNormals(mesh.get()))
        EXPECT_EQ(normal.y, -1.0f);
}

TEST_F(MeshFile, ThreeMfAppliesUnitsComponentsAndBuildTransforms)
{
    // Places the corner twice from the other file, the second time mirrored in x and moved by -2.
    // The move is in the root's inches, -5.08 cm, while the corner itself is in the other file's
    // millimetres.
    const std::string pair = group(2, R"(<component p:path="/3D/other.model" objectid="1"/>
        <component p:path="/3D/other.model" objectid="1" transform="-1 0 0 0 1 0 0 0 1 -2 0 0"/>)");
    // The first item maps (x, y) to (-y, x) and lifts by 3 inches, 7.62 cm. The second uses the
    // root's own object 1, whose 10 units are inches and so 25.4 cm.
    const std::string items = R"(<item objectid="2" transform="0 1 0 -1 0 0 0 0 1 0 0 3"/>
                                 <item objectid="1"/>)";
    const auto meshes = read(
        "plate.3mf", package(model(kCornerObject + pair, items, "inch"), model(kCornerObject, "")));
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].name, "plate");
    // The mirrored copy must be turned the right way out, or the two volumes would cancel.
    EXPECT_NEAR(signedVolume(meshes[0].mesh.get()), 2 * kVolume, 1e-5);
    // Before the build transform the pair spans -5.08 - 1 = -6.08 to 1 in x; the quarter turn
    // makes that the range in y.
    EXPECT_TRUE(equivalent(meshes[0].mesh->getBoundingBox().min, Point(-1, -6.08, 7.62), 1e-5));
    EXPECT_TRUE(equivalent(meshes[0].mesh->getBoundingBox().max, Point(0, 1, 8.62), 1e-5));
    EXPECT_NEAR(meshes[1].mesh->getBoundingBox().max.x, 25.4, 1e-5);
}

TEST_F(MeshFile, ADamagedFileGivesAnErrorThatNamesItAndTheCause)
{
    const std::string binary = binaryStl({{cube(), {}}});
    const std::string zipped = package(model(kCornerObject));
    const auto withCorner = [&](const char* from, const char* to) {
        return package(replaceAll(model(kCornerObject), from, to));
    };
    // Each object holds the previous one twice, so object 30 stands for 2^29 corners, over 500
    // million, in a file of a few kilobytes.
    std::string doubling = kCornerObject;
    for (int id = 2; id <= 30; ++id) {
        const std::string component = "<component objectid='" + std::to_string(id - 1) + "'/>";
        doubling += group(id, component + component);
    }
    // The entry in the archive's central directory starts with this signature and has the unpacked
    // size 24 bytes in. The first such entry is the root model's.
    const size_t claimedSize = zipped.find("PK\x01\x02") + 24;

    // The cube's file has 684 bytes; cut to 600 it has 516 after the header and count, room for 10
    // triangles of 50 bytes. Offset 80 is the count and offset 100 the y of the first vertex. With
    // its first five bytes replaced by "solid", the cut file must still be judged as binary.
    const struct {
        std::string name, bytes, cause;
    } files[] = {
        {"a.ply", binary, "only STL, OBJ and 3MF"},
        {"a.stl", "", "is empty"},
        {"a.stl", "garbage", "too short"},
        {"a.stl", binary.substr(0, 600), "promises 12 triangles and has room for 10"},
        {"a.stl", "solid" + binary.substr(5, 595), "promises 12 triangles"},
        {"a.stl", patched(binary, 80, UINT32_MAX), "promises 4294967295 triangles"},
        {"a.stl", patched(binary, 80, 0), "no triangles"},
        {"a.stl", patched(binary, 100, NAN), "not finite"},
        {"a.stl", kTextStl.substr(0, kTextStl.rfind("endsolid")), "cut off"},
        {"a.stl", kTextStl + "facet", "follows the end"},
        {"a.stl", replaceAll(kTextStl, "+1.0e+01", "1O"), "\"1O\" is not a number (line 6)"},
        {"a.stl", replaceAll(kTextStl, "+1.0e+01", "1e60"), "not finite"},
        {"a.stl", replaceAll(kTextStl, "ENDLOOP", "vertex"), "where \"endloop\" belongs"},
        {"a.obj", binary, "no triangles"},
        {"a.obj", kObj + " 6", "vertex 6, which is not there"},
        {"a.obj", kObj + " -6", "vertex -6, which is not there (line 14)"},
        {"a.obj", kObj + " 0", "vertex 0"},
        {"a.obj", kObj + "\nf 1 2", "fewer than three"},
        {"a.obj", kObj + "\nv 1 2\nv 1 2 3", "a number is missing"},
        {"a.obj", kObj + "\nv 1 nan 2", "not finite"},
        {"a.3mf", zipped.substr(0, zipped.size() - 30), "not a ZIP archive"},
        {"a.3mf", patched(zipped, 100, UINT32_MAX), "is damaged"},
        {"a.3mf", patched(zipped, claimedSize, INT32_MAX), "claims to unpack"},
        {"a.3mf", patched(zipped, claimedSize, 10), "is damaged"},
        {"a.3mf", withCorner("</mesh>", ""), "XML is damaged"},
        {"a.3mf", withCorner("v3=\"3\"", "v3=\"4\""), "vertex 4, which is not there"},
        {"a.3mf", withCorner("v3=\"3\"", "v3=\"-1\""), "vertex -1, which is not there"},
        {"a.3mf", withCorner("x=\"10\"", "x=\"INF\""), "not finite"},
        {"a.3mf", withCorner("millimeter", "cubit"), "\"cubit\" is not known"},
        {"a.3mf", withCorner("objectid=\"1\"", "objectid='7'"), "object 7 is not there"},
        {"a.3mf", withCorner("<item", "<item p:path='/gone.model'"), "lacks \"/gone.model\""},
        {"a.3mf", withCorner("<item", "<item transform='1 0 0'"), "a number is missing"},
        {"a.3mf", withCorner("<item", "<item transform='1e99 0 0 0 1 0 0 0 1 0 0 0'"),
         "not finite"},
        {"a.3mf", package(model(group(1, "<component objectid='1'/>"))), "contain themselves"},
        {"a.3mf", package(model(doubling, "<item objectid='30'/>")), "too many copies"},
    };
    for (const auto& [name, bytes, cause] : files) {
        // Starts with one mesh in the list, so that the check below proves that a failed read
        // empties it.
        std::vector<NamedMesh> meshes(1);
        const std::string path = m_directory.write(name, bytes);
        EXPECT_THAT(readMeshFile(path, meshes).message(), AllOf(HasSubstr(path), HasSubstr(cause)));
        EXPECT_TRUE(meshes.empty());
    }

    std::vector<NamedMesh> meshes;
    EXPECT_THAT(readMeshFile(m_directory / "absent.stl", meshes).message(),
                HasSubstr("absent.stl"));
}

// A count that is bounded is refused as soon as the file passes it, before the rest can take memory
// to no purpose: the XML after the bound is damaged here, and is never reached.
TEST_F(MeshFile, ThreeMfCopiesAreRefusedAsSoonAsTheyAreTooMany)
{
    constexpr int kTooMany = 100'001;
    std::string components, items;
    for (int i = 0; i < kTooMany; ++i) {
        components += "<component objectid='1'/>";
        items += "<item objectid='1'/>";
    }
    // Cuts off the closing tag of the model and the last character of the one before it. A reader
    // that went on past the bound would report damaged XML instead of too many copies.
    const auto cutShort = [](const std::string& text) { return text.substr(0, text.size() - 9); };
    // Each of the many items of one object would take a copy of its long name.
    const std::string longName = replaceAll(kCornerObject, "corner", std::string(65536, 'n'));
    std::string itemsOfLongName;
    // 1025 names of 65,536 bytes come to 67,174,400, one name more than 64 MiB, although the
    // number of items is small.
    for (int i = 0; i < 1025; ++i)
        itemsOfLongName += "<item objectid='1'/>";

    const struct {
        const char* what;
        std::string model;
    } files[] = {
        {"components",
         cutShort(model(kCornerObject + group(2, components), "<item objectid='2'/>"))},
        {"build items", cutShort(model(kCornerObject, items))},
        {"names", model(longName, itemsOfLongName)},
    };
    for (const auto& [what, text] : files) {
        std::vector<NamedMesh> meshes;
        // Stored, so that the regular XML stays within what an archive may unpack to.
        const std::string path = m_directory.write("many.3mf", package(text, "", {}, true));
        EXPECT_THAT(readMeshFile(path, meshes).message(), HasSubstr("too many copies")) << what;
    }
}

TEST_F(MeshFile, AnArchiveUnpacksToNoMoreThanRealModelsDo)
{
    // A large real model loads, though its XML is read in many pieces.
    constexpr int kCells = 120;
    const std::string real = model(plate(kCells));
    const std::string packed = package(real);
    // Makes sure that the plate really packs tightly; otherwise its loading would say nothing
    // about the limit.
    ASSERT_GT(real.size(), 6 * packed.size());
    const std::vector<NamedMesh> plates = read("plate.3mf", packed);
    ASSERT_EQ(plates.size(), 1u);
    // Top and bottom have n² quads each and the sides 4n, at two triangles a quad: 4 * 14400 + 960
    // = 58560.
    EXPECT_EQ(plates[0].mesh->maxTriangleID(), 4u * kCells * kCells + 8 * kCells);
    EXPECT_FALSE(plates[0].mesh->needsRepair());
    // 120 by 120 by 2 mm is 28.8 cm³.
    EXPECT_NEAR(signedVolume(plates[0].mesh.get()), kCells * kCells * 2e-3, 1e-6);

    // Blanks pack a thousand to one. Noise stored beside them, which is never unpacked, does not
    // make room for them; nor do files that are each small make room for all of them.
    std::mt19937 random(1);
    std::string noise(200'000, ' ');
    // Random bytes hardly compress and are stored as they are, so they make the archive larger
    // without adding anything that the reader needs.
    for (char& c : noise)
        c = char(random());
    const std::string blank = model(kCornerObject + std::string(3 << 20, ' '));
    std::vector<Entry> parts;
    std::string components;
    for (int part = 1; part <= 4; ++part) {
        const std::string path = "/3D/part" + std::to_string(part) + ".model";
        // Archive entries have no leading slash, while the path in a component does. Each part
        // claims a little over 900 KiB, and the four together about 3.6 MiB.
        parts.push_back({path.substr(1), model(kCornerObject + std::string(900 << 10, ' '), "")});
        components += "<component p:path='" + path + "' objectid='1'/>";
    }
    // The first bomb is one file of 3 MiB, and its message must name that file and its size. The
    // second is spread over four parts, and its message must speak of the total.
    const struct {
        std::string bytes, cause, claim;
    } bombs[] = {
        {package(blank, "", {{"Metadata/noise.bin", noise, true}}),
         "\"/3d/Root.model\" claims to unpack", " to " + std::to_string(blank.size()) + ","},
        {package(model(group(2, components), "<item objectid='2'/>"), "", parts),
         "its files claim to unpack", "bytes in all"},
    };
    for (const auto& [bytes, cause, claim] : bombs) {
        std::vector<NamedMesh> meshes;
        const std::string path = m_directory.write("bomb.3mf", bytes);
        EXPECT_THAT(readMeshFile(path, meshes).message(),
                    AllOf(HasSubstr(path), HasSubstr(cause), HasSubstr(claim)));
    }
}

TEST_F(MeshFile, RandomDamageGivesAnErrorOrAFiniteMesh)
{
    // The extra face of the OBJ names vertex 2 twice and has six corners, so the damage also meets
    // the code that splits polygons.
    const std::pair<std::string, std::string> files[] = {{"a.stl", kTextStl},
                                                         {"a.stl", binaryStl({{cube(), {}}})},
                                                         {"a.obj", kObj + "\nf 1 2 3 4 5 2"},
                                                         {"a.3mf", package(model(kCornerObject))}};
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const auto& [name, sound] : files) {
        for (int round = 0; round < 200; ++round) {
            std::string bytes = sound;
            // Changes one byte per round, sometimes to the value it already had. A file may
            // therefore still load, which is allowed.
            bytes[random() % bytes.size()] = char(random());
            std::vector<NamedMesh> meshes;
            // Either outcome is accepted, but success must bring at least one mesh, and at()
            // throws if there is none. A coordinate that is not finite would spoil the volume.
            if (!readMeshFile(m_directory.write(name, bytes), meshes)) {
                EXPECT_TRUE(std::isfinite(signedVolume(meshes.at(0).mesh.get())));
            }
        }
    }
}
