/*
 * Builds small meshes whose volume, bounds or index order are known in advance and runs
 * construction, joining, splitting, strips, adjacency, orientation, defect checks and OBJ reading
 * on them. Several tests start from a closed octahedron and damage it by cutting the triangle
 * array, swapping corners or adding bad triangles, then compare exact indices. The shell test
 * instead compares the library with a plain walk written here, so that walk must stay simple
 * enough to trust by reading.
 */
#include "Shapes/Mesh/MeshCharacteristics.h"
#include "Shapes/Mesh/MeshObjFile.h"
#include "Shapes/Mesh/MeshTriStrip.h"
#include "Shapes/Mesh/Orientation.h"
#include "Support/CompactMeshes.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>

#include <deque>
#include <random>
#include <set>

using namespace compact;
using namespace hyGeom;
using namespace hyLinear;
using testing::ElementsAre;

namespace {

CompactMesh tube(int sides)
{
    CompactMesh mesh;
    // The axis (0, 3, -4) is 5 long and slanted. With 4 sides the cross-section is a square
    // inscribed in a unit circle, of area 2, which gives the volume of 10 expected below.
    constructTruncatedCone({Point(1, 2, 3), Vector(0, 3, -4)}, 1, 1, sides, mesh);
    return mesh;
}

// Unjoined grids of squares cut in two, their triangles shuffled so that a walk jumps about the
// array, with a fin on one inner edge of the first grid.
CompactMesh shuffledGridsWithAFin(int grids, int side)
{
    CompactMesh mesh;
    const int row = side + 1;
    for (int grid = 0; grid < grids; ++grid) {
        const int first = mesh.getNumVertices();
        for (int i = 0; i < row * row; ++i)
            mesh.getVertices().push_back(PointFlt(float(i % row), float(i / row), float(grid)));
        for (int i = 0; i < side * side; ++i) {
            const int a = first + i / side * row + i % side, b = a + 1, c = a + row, d = c + 1;
            mesh.getTriangles().insert(mesh.getTriangles().end(), {{a, b, d}, {a, d, c}});
        }
    }
    mesh.getVertices().push_back(PointFlt(0, 0, -1));
    // Corners 0 and row + 1 are the diagonal of the first square, which its two triangles already
    // share, so the fin makes three triangles on one edge.
    mesh.getTriangles().push_back({0, row + 1, mesh.getNumVertices() - 1});
    // The fixed seed gives the same shuffle on every run, so a failure can be repeated.
    std::shuffle(mesh.getTriangles().begin(), mesh.getTriangles().end(), std::mt19937(1));
    return mesh;
}

// The shells as the plainest breadth-first walk finds them, each from its lowest triangle.
IndexLists shellsOfAPlainWalk(const CompactMesh& mesh, const MeshTriAdjTris& adjacency)
{
    IndexLists shells;
    std::vector<bool> reached(mesh.getNumTriangles());
    for (int seed = 0; seed < mesh.getNumTriangles(); ++seed) {
        std::deque<int> queue;
        if (!reached[seed])
            queue.push_back(seed);
        // A triangle is marked when it is queued, not when it is taken out. Otherwise two
        // neighbours could queue it twice and it would be listed twice.
        reached[seed] = true;
        for (; !queue.empty(); queue.pop_front()) {
            shells.entries.push_back(queue.front());
            for (int edge = 0; edge < 3; ++edge) {
                const int neighbour = adjacency.neighbour(queue.front(), edge);
                if (neighbour == MeshTriAdjTris::kOpen || reached[neighbour])
                    continue;
                reached[neighbour] = true;
                queue.push_back(neighbour);
            }
        }
        // A seed that was reached earlier adds no entries, and ending the list then would record
        // an empty shell.
        if (int(shells.entries.size()) > shells.starts.back())
            shells.endList();
    }
    return shells;
}

// Rotating changes the first corner but not the winding: {5, 2, 7} becomes {2, 7, 5}, while its
// mirror {5, 7, 2} becomes {2, 5, 7}. Triangles can then be compared whichever corner they start
// from.
MeshTriangle lowestCornerFirst(MeshTriangle triangle)
{
    std::rotate(triangle.begin(), std::min_element(triangle.begin(), triangle.end()),
                triangle.end());
    return triangle;
}

TEST(Construct, SolidsAreClosedAndFaceOutward)
{
    for (const auto& [mesh, expected] :
         {std::pair(box({1, 1, 1}, {2, 3, 4}), 6.0), {tube(4), 10.0}}) {
        EXPECT_TRUE(isClosed(mesh));
        EXPECT_NEAR(volume(mesh), expected, 1e-5);
    }
}

TEST(Construct, FlatShapesFaceTheWayTheyAreAsked)
{
    CompactMesh disk, rectangle, circle;
    constructDisk({1, 2, 3}, 2, -Normal::unitZ, 16, disk);
    for (const MeshTriangle& triangle : disk.getTriangles())
        EXPECT_LT(meshAreaVector(disk, triangle).z, 0);

    constructRectangle({-1, 1}, {0, 3}, 5, 2, rectangle);
    EXPECT_EQ(rectangle.getBoundingBox(), Range3d({-1, 0, 5}, {1, 3, 5}));
    // The area vector is not halved: a triangle of half the 2 by 3 rectangle has area 3 and a
    // vector of length 6.
    EXPECT_EQ(meshAreaVector(rectangle, rectangle.getTriangles()[1]), Vector(0, 0, 6));

    constructCircle({0, 0, 1}, 2, 2, 16, circle);
    // Sixteen sides need 17 indices because the strip comes back to its first point.
    EXPECT_THAT(circle.getLineStripLengths(), ElementsAre(17));
    EXPECT_EQ(circle.getBoundingBox(), Range3d({-2, -2, 1}, {2, 2, 1}));
}

TEST(MeshOperations, JoinedPiecesStayOutwardUnderAMirror)
{
    const CompactMesh cube = unitCube(), bare = octahedron();
    CompactMesh joined;
    // The scale acts before the shift, so x = 1 goes to -3 and then to 6. A mirror turns triangles
    // inside out, so the join has to reverse their winding for the volume to stay positive. The
    // octahedron's volume of 4/3 is tripled to 4.
    meshConcatenate({{{}, &cube}, {AffineMatrixFlt().translate(9, 0, 0).scale(-3, 1, 1), &bare}},
                    joined);
    EXPECT_TRUE(isClosed(joined));
    EXPECT_NEAR(volume(joined), 1 + 4, 1e-5);
    ASSERT_EQ(joined.getNormals().size(), 14u);
    // The cube fills vertices 0 to 7, so index 8 is the octahedron's first corner. It lies left of
    // the centre at x = 9, and its outward normal therefore points along -x.
    EXPECT_EQ(joined.getVertices()[8], Point(6, 0, 0));
    EXPECT_EQ(joined.getNormals()[8], -Vector::unitX);
}

TEST(MeshOperations, SplittingKeepsEveryTriangleAndTheLimit)
{
    const CompactMesh mesh = tube(40);
    double total = 0;
    for (const auto& piece : meshSplit(mesh, 10)) {
        EXPECT_LE(piece->getNumVertices(), 10);
        EXPECT_EQ(piece->getNormals().size(), piece->getVertices().size());
        // The pieces are open, yet their signed volumes still add up to that of the whole as long
        // as no triangle is lost, repeated or turned over.
        total += volume(*piece);
    }
    EXPECT_NEAR(total, volume(mesh), 1e-9);
}

TEST(MeshTriStrip, StripsHoldEachTriangleOnceInItsWinding)
{
    CompactMesh mesh = tube(40);
    MeshTriStrip(mesh, meshAdjTris(mesh)).computeStrips(16);
    // Multisets are used so that a triangle emitted twice shows up as a difference; a plain set
    // would hide it.
    std::multiset<MeshTriangle> expected, stripped;
    for (const MeshTriangle& triangle : mesh.getTriangles())
        expected.insert(lowestCornerFirst(triangle));
    mesh.getTriangleStrips().forEachTriangle(
        [&](MeshTriangle t) { stripped.insert(lowestCornerFirst(t)); });
    EXPECT_EQ(stripped, expected);
    // Separate triangles would take three indices each, so strips must come out shorter to be
    // worth having.
    EXPECT_LT(mesh.getTriangleStrips().indices.size(), 3 * expected.size());

    // Strips refer to the triangles they were made from, so announcing a change of topology has to
    // drop them.
    mesh.modified(MeshModification::Topology);
    EXPECT_TRUE(mesh.getTriangleStrips().empty());
}

TEST(Adjacency, ARingClosesInsideAndEndsOnTheBoundary)
{
    CompactMesh half = octahedron();
    // The four triangles kept are those around corner 0. That corner still has a full ring, while
    // corner 1 is now on the cut and its ring runs from one open side to the other, hence the
    // false.
    half.resizeTriangleArray(4);
    const MeshAdjTris adjTris = meshAdjTris(half);
    std::vector<int> ring;
    EXPECT_TRUE(meshAdjVerticesSorted(half, adjTris, 0, ring));
    EXPECT_THAT(ring, ElementsAre(1, 2, 3, 4));
    EXPECT_FALSE(meshAdjVerticesSorted(half, adjTris, 1, ring));
    EXPECT_THAT(ring, ElementsAre(2, 0, 4));

    const MeshTriAdjTris adjacency(half);
    // Triangle 0 still meets triangle 3 across its edge 0, but the neighbour across edge 1 went
    // with the removed half.
    EXPECT_EQ(adjacency.neighbour(0, 0), 3);
    EXPECT_EQ(adjacency.neighbour(0, 1), MeshTriAdjTris::kOpen);
}

TEST(Orientation, TheMinorityIsFlippedAndAOneSidedBandIsRefused)
{
    CompactMesh mesh = octahedron();
    std::swap(mesh.getTriangles()[0][1], mesh.getTriangles()[0][2]);
    EXPECT_FALSE(meshOriented(mesh, meshTriAdjTris(mesh)));
    EXPECT_TRUE(meshMakeOriented(mesh, meshTriAdjTris(mesh)));
    // Comparing the arrays exactly shows that the seven sound triangles were left alone and the
    // odd one got back its very index order.
    EXPECT_EQ(mesh.getTriangles(), octahedron().getTriangles());

    // A one-sided band has no consistent winding, so the call must fail and also leave the
    // triangles as they were, not half flipped.
    CompactMesh band = moebiusBand();
    EXPECT_FALSE(meshMakeOriented(band, meshTriAdjTris(band)));
    EXPECT_EQ(band.getTriangles(), moebiusBand().getTriangles());
}

// The order within a shell matters too: the inside-out test sums volumes in it.
TEST(Orientation, ShellsComeInTheOrderOfABreadthFirstWalk)
{
    const CompactMesh mesh = shuffledGridsWithAFin(3, 60);
    const MeshTriAdjTris adjacency(mesh);
    const IndexLists shells = meshShells(mesh, adjacency);
    const IndexLists expected = shellsOfAPlainWalk(mesh, adjacency);
    // Three shells for three grids means that the fin counts as part of the first grid, joined
    // through its crowded edge.
    EXPECT_EQ(shells.size(), 3);
    EXPECT_EQ(shells.starts, expected.starts);
    EXPECT_EQ(shells.entries, expected.entries);
}

TEST(MeshCharacteristics, OnlyTheExtraCopyOfADuplicateIsListed)
{
    CompactMesh mesh = octahedron();
    mesh.getVertices().push_back(PointFlt::origin);
    // The octahedron has triangles 0 to 7, so these are 8, 9 and 10: one with the corners of an
    // existing face, one that repeats an index, and one that is flat because the added origin lies
    // midway between corners 0 and 5.
    mesh.getTriangles().insert(mesh.getTriangles().end(), {{2, 1, 0}, {3, 3, 4}, {0, 6, 5}});
    MeshCharacteristics checker(mesh);
    EXPECT_FALSE(checker.checkTopoGoodTriangles());
    EXPECT_THAT(checker.getDuplicateTrisResult().duplicates, ElementsAre(8));
    EXPECT_THAT(checker.getDuplicateTrisResult().repeatedIndex, ElementsAre(9));
    EXPECT_THAT(checker.getDuplicateTrisResult().zeroArea, ElementsAre(10));
    EXPECT_FALSE(checker.checkManifold());
    // The cut removes the bad triangles. The same checker must see the shortened mesh, and the
    // open border it leaves does not count against being manifold.
    mesh.resizeTriangleArray(4);
    EXPECT_TRUE(checker.checkManifold());
}

TEST(OrientedBox, FollowsAScaleAlongOtherAxes)
{
    OrientedBox box(Range3d({0, 0, 0}, {1, 1, 1}));
    // The turn acts first and makes a diamond sqrt(2) wide and high; the scale then doubles its
    // width only. In the other order both sides would be 3 / sqrt(2).
    box.transform(AffineMatrix().scale(2, 1, 1).rotateZ(kPi / 4));
    EXPECT_TRUE(equivalent(box.asRange3d().size(), Vector(2, 1, 0) * std::sqrt(2) + Vector::unitZ));
    EXPECT_FALSE(OrientedBox(Range3d()).isValid());
}

TEST(MeshObjFile, GroupsGetTheirMaterialsAndNothingOutsideTheRoot)
{
    const TemporaryDirectory directory;
    directory.write("secret.mtl", "newmtl outside\nKd 1 1 1\n");
    directory.write("bed/glass.png", "");
    // The root passed below is bed, so the texture ../glass.png is allowed although it is outside
    // the model's own folder, while ../../secret.mtl leaves the root and must be ignored both as a
    // texture and as a library.
    directory.write(
        "bed/model/a.mtl",
        "newmtl red\nKd 1 0 0\nmap_Kd ../../secret.mtl\nnewmtl glass\nmap_Kd ../glass.png\n");
    const std::string points = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0.5 0.25\n";
    const std::string path = directory.write(
        "bed/model/a.obj",
        "mtllib a.mtl\nmtllib ../../secret.mtl\n" + points +
            "usemtl red\nf 1 2 3 4\nusemtl glass\nf 1/1 2/1 -2/1\nusemtl outside\nf 1 3 2\n");

    MeshObjFile model;
    ASSERT_TRUE(meshReadObj2(path, directory / "bed", model));
    ASSERT_EQ(model.materials.size(), 2u);
    EXPECT_EQ(model.materials[0].color, hyUtil::Color::red);
    EXPECT_TRUE(model.materials[0].texture.empty());
    EXPECT_EQ(model.materials[1].texture.basename(), L"glass.png");
    ASSERT_EQ(model.groups.size(), 3u);
    // The square is cut into two triangles that do not share vertices, which makes 6 and not 4.
    EXPECT_EQ(model.groups[0].mesh->getNumVertices(), 6);
    // Index -2 counts back from the last of four points and so means the third.
    EXPECT_EQ(model.groups[1].mesh->getUVs().at(2), Point2(0.5, 0.25));
    // The material named outside exists only in the library beyond the root, so its group is kept
    // but has no material.
    EXPECT_EQ(model.groups[2].material, MeshObjFile::kNoMaterial);
    EXPECT_EQ(model.groups[2].mesh->getNormals().at(0), -Vector::unitZ);

    // Only four points and no normals are defined, so these indices are too high, too far back, or
    // refer to a missing normal.
    for (const char* face : {"f 1 2 9\n", "f 1 2 -9\n", "f 1//7 2//7 3//7\n"}) {
        EXPECT_FALSE(
            meshReadObj2(directory.write("bad.obj", points + face), directory.path(), model))
            << face;
        // The model still held three groups from the earlier read, so a failed read must clear it.
        EXPECT_TRUE(model.groups.empty());
    }
}

} // namespace
