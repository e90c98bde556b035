/*
 * Checks the repair of meshes whose triangles are grouped into named, optionally textured subsets,
 * and the plain repair that only has to get the orientation right. The fixture keeps subsets,
 * texture coordinates and names in parallel lists, which the repair edits in place together with
 * the mesh. A test damages the octahedron, adds subsets by triangle number, runs the repair and
 * then compares the lists and the captured log. Subsets must be added after the mesh is set up,
 * because their vertices are read from its triangles.
 */
#include "Modeling/Repair/MeshSubsetHeal.h"
#include "Modeling/Repair/RepairMesh.h"
#include "Support/CompactMeshes.h"

#include <gmock/gmock.h>

#include <set>

using namespace compact;
using namespace hyGeom;
using namespace hyLinear;
using namespace hyModeling;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Heal : testing::Test {
    // A vertex's texture coordinates are its x and y, so they can be checked after any renumbering.
    void addSubset(const wchar_t* name, const std::vector<int>& triangles, bool textured = true)
    {
        // The set removes corners shared by several triangles and sorts them, which gives the
        // ascending vertex order that the expectations use.
        std::set<int> vertices;
        for (const int triangle : triangles)
            vertices.insert(mesh.getTriangles()[triangle].begin(),
                            mesh.getTriangles()[triangle].end());
        subsets.push_back(
            hy::make<MeshSubset>(std::vector(vertices.begin(), vertices.end()), triangles));
        // Reads the subset just added, so it has to come after that push. An untextured subset is
        // represented by an empty list, which keeps the three lists aligned.
        uvs.push_back(textured ? expectedUVs(*subsets.back()) : MeshSubsetHeal::UVList());
        names.push_back(name);
    }

    // Computed from the mesh as it is at the time of the call. After a repair, this gives the
    // coordinates that belong to the new vertex numbers.
    MeshSubsetHeal::UVList expectedUVs(const MeshSubset& subset) const
    {
        MeshSubsetHeal::UVList list;
        for (const int vertex : subset.getVertices())
            list.emplace_back(mesh.getVertices().at(vertex));
        return list;
    }

    bool heal(bool mergeMicroSubsets)
    {
        testing::internal::CaptureStdout();
        // The healer works on the fixture's own lists, so the results are read from the members
        // afterwards.
        const bool healed = MeshSubsetHeal(mesh, subsets, uvs, names).heal(mergeMicroSubsets);
        log = testing::internal::GetCapturedStdout();
        return healed;
    }

    CompactMesh mesh = octahedron();
    std::vector<hy::Reference<MeshSubset>> subsets;
    std::vector<MeshSubsetHeal::UVList> uvs;
    std::vector<hyString::IString> names;
    std::string log;
};

TEST_F(Heal, ASoundMeshIsLeftAlone)
{
    addSubset(L"all", {0, 1, 2, 3, 4, 5, 6, 7});
    const auto subset = subsets[0];
    EXPECT_TRUE(heal(false));
    // The revision has not moved, so a sound mesh is not even marked as changed.
    EXPECT_EQ(mesh.revision(), 0u);
    EXPECT_EQ(subsets[0], subset);
    EXPECT_THAT(log,
                testing::MatchesRegex("remove bad tris: [^\n]+\norientedness check: [^\n]+\nRmoved "
                                      "all Unused Vertices \nremove unused verts: [^\n]+\n"));
}

TEST_F(Heal, BadTrianglesGoWithTheirSubsetAndTheirVertices)
{
    std::vector<MeshTriangle>& triangles = mesh.getTriangles();
    // Puts an unused point at the centre and shifts all the numbers by one. Removing it must bring
    // the original numbering back.
    mesh.getVertices().insert(mesh.getVertices().begin(), PointFlt::origin);
    for (MeshTriangle& triangle : triangles)
        triangle = {triangle[0] + 1, triangle[1] + 1, triangle[2] + 1};
    // Turns one triangle over, which the orientation step has to undo. The index is valid only
    // before the insertion below, which moves this triangle to 7.
    std::swap(triangles[5][1], triangles[5][2]);
    // The first triangle has its corners in one line through the centre, the second names a vertex
    // twice. Triangle 2 is then the first sound one, and its copy goes to the end as number 10.
    triangles.insert(triangles.begin(), {{1, 0, 6}, {2, 2, 3}});
    triangles.push_back(triangles[2]);
    // Both triangles of this subset are removed, the repeated vertex and the copy, so the subset,
    // its coordinates and its name go as well.
    addSubset(L"junk", {1, 10});
    addSubset(L"right", {0, 2, 3, 4, 5});
    addSubset(L"left", {6, 7, 8, 9}, false);

    EXPECT_TRUE(heal(false));
    EXPECT_THAT(log, HasSubstr("dupes: 1, topoD: 1, geomD: 1\n2 subsets remain.\n"));
    EXPECT_THAT(log, HasSubstr("Removing unused Mesh vertices (1 verts) \n"));
    EXPECT_EQ(mesh.getVertices(), octahedron().getVertices());
    EXPECT_EQ(mesh.getTriangles(), octahedron().getTriangles());
    ASSERT_THAT(names, ElementsAre(L"right", L"left"));
    // Triangle 0 was the only user of the centre and was in this subset, so that vertex has to
    // leave the subset's list along with its coordinates.
    EXPECT_THAT(subsets[0]->getVertices(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(subsets[1]->getTriangles(), ElementsAre(4, 5, 6, 7));
    EXPECT_THAT(uvs, ElementsAre(expectedUVs(*subsets[0]), testing::IsEmpty()));
}

TEST_F(Heal, ANonManifoldEdgeTakesAllTrianglesAtItsEnds)
{
    mesh.getVertices().emplace_back(3, 3, 0);
    // Edge 0-1 now has three triangles.
    mesh.getTriangles().push_back({0, 1, 6});
    EXPECT_TRUE(heal(false));
    EXPECT_THAT(log, HasSubstr("fixing non-manifold edges\n"));
    // Of the octahedron's 8 triangles, 6 touch vertex 0 or 1. They go together with the added one,
    // and two triangles with 4 vertices remain.
    EXPECT_EQ(mesh.getNumTriangles(), 2);
    EXPECT_EQ(mesh.getNumVertices(), 4);
}

TEST_F(Heal, AOneSidedSurfaceStopsTheRepair)
{
    mesh = moebiusBand();
    mesh.resizeVertexArray(6);
    EXPECT_FALSE(heal(true));
    // The count set above is unchanged: the repair gives up at orientation, which comes before the
    // removal of unused vertices.
    EXPECT_EQ(mesh.getNumVertices(), 6);
}

TEST_F(Heal, AShortUVListIsReportedAndFilledUp)
{
    // The extra vertex gives the clean-up something to remove, so the subset's vertices and
    // coordinates have to be gone through.
    mesh.resizeVertexArray(7);
    addSubset(L"short", {0});
    uvs[0].resize(1);
    EXPECT_TRUE(heal(false));
    EXPECT_THAT(log, HasSubstr("uvs size: 1 ::: 3 \n"));
    // The one known pair stays with its vertex and the two missing ones become zero.
    EXPECT_THAT(uvs[0], ElementsAre(Point2(1, 0), Point2(0, 0), Point2(0, 0)));
}

TEST_F(Heal, AMicroSubsetJoinsANeighbourThatSurroundsIt)
{
    // Triangle 0 has two edges on "body"; triangle 6 borders only on triangles without a subset.
    addSubset(L"speck", {0});
    addSubset(L"body", {1, 3, 4});
    addSubset(L"island", {6});
    EXPECT_TRUE(heal(true));
    // The island is just as small but has no neighbouring subset to join, so it stays as it is.
    EXPECT_THAT(names, ElementsAre(L"body", L"island"));
    EXPECT_THAT(subsets[0]->getTriangles(), ElementsAre(0, 1, 3, 4));
    // Two of the three subsets are small and one of them found a home. A subset of three
    // triangles, like "body", no longer counts as small.
    EXPECT_THAT(log, HasSubstr("2[3] microsobsets found\n[1] microsubsets trivally merged"));
    EXPECT_THAT(log, HasSubstr("] [1] \n"));
}

TEST_F(Heal, MicroSubsetsDoNotJoinEachOther)
{
    addSubset(L"speck", {0});
    // Two triangles still count as small, so neither subset can take in the other.
    addSubset(L"pair", {1, 3});
    EXPECT_TRUE(heal(true));
    EXPECT_EQ(names.size(), 2u);
}

TEST_F(Heal, AMicroSubsetGoesToBothNeighboursWithTheVerticesTheyLack)
{
    const CompactMesh first = octahedron();
    // The second copy starts at vertex 6 and triangle 8, so "apart" has one triangle in each body
    // and touches a different neighbour there.
    meshConcatenate({{{}, &first}, {AffineMatrixFlt().translate(5, 2, 0), &first}}, mesh);
    addSubset(L"near", {1, 3, 4});
    addSubset(L"apart", {0, 8});
    addSubset(L"far", {9, 11, 12}, false);
    EXPECT_TRUE(heal(true));
    ASSERT_THAT(names, ElementsAre(L"near", L"far"));
    // "near" held vertices 0 to 5 and gains 6, 7 and 8 from triangle 8. The small subset is handed
    // to each neighbour whole, so both now contain triangles 0 and 8.
    EXPECT_THAT(subsets[0]->getVertices(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(subsets[1]->getTriangles(), ElementsAre(0, 8, 9, 11, 12));
    EXPECT_THAT(uvs, ElementsAre(expectedUVs(*subsets[0]), testing::IsEmpty()));
}

TEST_F(Heal, CornersFromAnUntexturedMicroSubsetGetZeroUVs)
{
    const CompactMesh first = octahedron();
    meshConcatenate({{{}, &first}, {AffineMatrixFlt().translate(5, 2, 0), &first}}, mesh);
    addSubset(L"near", {1, 3, 4});
    addSubset(L"apart", {0, 8}, false);
    addSubset(L"far", {9, 11, 12});
    // Taken before the repair changes the list. The old six pairs must survive, and the three
    // vertices that come from the untextured subset are filled with zeros.
    MeshSubsetHeal::UVList expected = uvs[0];
    expected.resize(9);
    EXPECT_TRUE(heal(true));
    ASSERT_THAT(subsets[0]->getVertices(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(uvs[0], expected);
}

// Takes its argument by value, so the caller's mesh is left as it was.
CompactMesh insideOut(CompactMesh mesh)
{
    meshReverseWinding(mesh);
    return mesh;
}

// Puts both meshes into one without moving them. Their vertices stay separate, so they remain two
// bodies even when one lies inside the other.
CompactMesh joined(const CompactMesh& a, const CompactMesh& b)
{
    CompactMesh both;
    meshConcatenate({{{}, &a}, {{}, &b}}, both);
    return both;
}

TEST(RepairMesh, BodiesEndUpFacingOutwardAndCavitiesInward)
{
    const CompactMesh block = box({-1, -1, -1}, {2, 2, 2});
    // The block has a volume of 27 and the inward-facing cube takes 1 away, which leaves 26.
    const CompactMesh hollow = joined(insideOut(unitCube()), block);
    // One triangle is already right and the others are turned, so the repair must first make the
    // body consistent and then choose its outer side.
    CompactMesh mostlyFlipped = insideOut(unitCube());
    mostlyFlipped.getTriangles()[3] = unitCube().getTriangles()[3];

    const struct {
        const char* name;
        CompactMesh mesh;
        // The volume is signed, so a body facing the wrong way lowers it. The small box lies
        // within the octahedron's bounds but outside its surface, and therefore counts as a body
        // of its own: 4/3 + 0.125.
        double volume;
    } cases[] = {
        {"mostly flipped", mostlyFlipped, 1},
        {"one of two bodies", joined(block, insideOut(box({5, 0, 0}, {6, 1, 1}))), 28},
        {"body in another's box", joined(octahedron(), insideOut(box({0.5, 0.5, 0.5}, {1, 1, 1}))),
         4.0 / 3 + 0.125},
        {"hollow", hollow, 26},
        {"hollow, inside out", insideOut(hollow), 26},
    };
    for (const auto& c : cases) {
        CompactMesh mesh = c.mesh;
        EXPECT_TRUE(repairMesh(mesh)) << c.name;
        EXPECT_TRUE(isClosed(mesh)) << c.name;
        EXPECT_NEAR(volume(mesh), c.volume, 1e-6) << c.name;
    }
    CompactMesh band = moebiusBand();
    EXPECT_FALSE(repairMesh(band));
}

TEST(RepairMesh, AnOpenBodyFarFromTheOriginFacesOutwardToo)
{
    // Without one triangle, a volume summed about the world origin can get the wrong sign: a
    // bottom triangle alone contributes 0.5 * 90 / 3 = 15, against 1 for the whole box.
    CompactMesh expected = box({0, 0, -90}, {1, 1, -89});
    expected.getTriangles().erase(expected.getTriangles().begin());
    CompactMesh mesh = insideOut(expected);
    EXPECT_TRUE(repairMesh(mesh));
    EXPECT_EQ(mesh.getTriangles(), expected.getTriangles());
}

} // namespace
