#include "Keel/Thread/ThreadPool.h"
#include "Support/Meshes.h"
#include "Weft/ConstModification.h"
#include "Weft/Coord.h"
#include "Weft/Measures.h"
#include "Weft/VertexRings.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace meshes;
using namespace zoWFT;
using namespace hyLinear;

namespace {

int countHardEdges(const Mesh& mesh)
{
    int halfEdges = 0;
    for (uint32_t slot = 0; slot < 3 * mesh.maxTriangleID(); ++slot) {
        const EdgeID edge = EdgeID::fromSlot(slot);
        const auto [a, b] = mesh.getEdgeVertices(edge);
        EXPECT_EQ(mesh.getNormal3f().isSeam(a, b), mesh.isEdgeHard(edge));
        halfEdges += mesh.isEdgeHard(edge);
    }
    return halfEdges / 2;
}

} // namespace

TEST(Mesh, WeldedShapesAreClosedAndHaveTheirVolume)
{
    const struct {
        MeshRef mesh;
        int eulerCharacteristic;
        double volume;
    } shapes[] = {
        {cube(2), 2, 8},
        {steppedBlock(), 2, 3},
        {octahedron(), 2, 4.0 / 3},
        {sphere(1), 2, 4 * kPi / 3},
        {torus(1, 0.3), 0, 2 * kPi * kPi * 0.09},
        {transformed(cube(), AffineMatrix().scale(-1, 2, 3)), 2, 6},
    };
    for (const auto& [mesh, characteristic, volume] : shapes) {
        EXPECT_EQ(int(mesh->maxVertexID()) - int(mesh->maxTriangleID()) / 2, characteristic);
        EXPECT_NEAR(signedVolume(mesh.get()), volume, 0.01 * volume);
        EXPECT_FALSE(mesh->needsRepair());
        for (uint32_t slot = 0; slot < 3 * mesh->maxTriangleID(); ++slot) {
            const EdgeID edge = EdgeID::fromSlot(slot);
            const EdgeID twin = mesh->findEdgeTwin(edge);
            ASSERT_TRUE(mesh->findEdgeTwin(twin) == edge);
            ASSERT_EQ(mesh->getEdgeV0(twin), mesh->getEdgeV1(edge));
        }
    }
}

TEST(Mesh, RefusesAVertexThatIsNotThere)
{
    EXPECT_THROW(Mesh(PositionAttribute(3), {{0, 1, 3}}), std::invalid_argument);
}

TEST(Mesh, NamesEachKindOfDefect)
{
    const MeshRef open = withoutFirstTriangle(cube());
    EXPECT_EQ(open->defects().openEdges, 3u);
    EXPECT_TRUE(open->defects().nonManifoldVertices.empty());
    for (VertexID vertex : open->vertices())
        EXPECT_EQ(open->isVertexBoundary(vertex), vertex < 3);

    const MeshRef miswound = withFirstTriangleFlipped(cube());
    EXPECT_EQ(miswound->defects().miswoundEdges, 6u);
    EXPECT_EQ(miswound->defects().problemFaces.size(), 4u);
    EXPECT_TRUE(miswound->defects().nonManifoldVertices.empty());

    const MeshRef sharingAnEdge = welded(joined({cube(), moved(cube(), 1, 1, 0)}));
    EXPECT_EQ(sharingAnEdge->defects().nonManifoldEdges, 4u);

    const MeshRef sharingACorner = welded(joined({cube(), moved(cube(), 1, 1, 1)}));
    for (VertexID vertex : sharingACorner->vertices()) {
        EXPECT_EQ(sharingACorner->isVertexNonManifold(vertex),
                  sharingACorner->getPosition3f()[vertex] == PointFlt(0.5, 0.5, 1));
    }

    const MeshRef collapsed = damaged(cube(), [](auto& triangles) {
        triangles.push_back({0, 0, 1});
    });
    EXPECT_EQ(collapsed->defects().problemFaces, std::vector<FaceID>{triangleID(12)});
    EXPECT_TRUE(collapsed->findEdgeTwin({0, 0}).isValid());

    // Judged body by body: the small inverted body would slice to nothing beside the large ones.
    const MeshRef smallBodyInsideOut =
        joined({cube(2), moved(cube(2), 3, 0, 0), moved(insideOut(cube(0.5)), 0, 3, 0)});
    for (const MeshRef& mesh :
         {open, miswound, sharingAnEdge, sharingACorner, insideOut(cube()), smallBodyInsideOut})
        EXPECT_TRUE(mesh->needsRepair());

    // A cavity faces inward as it should, also when it is the whole mesh's cavity turned inside
    // out.
    const MeshRef hollow = joined({cube(2), insideOut(moved(cube(1), 0, 0, 0.5))});
    for (const MeshRef& mesh : {cube(), hollow, joined({cube(), moved(cube(), 2, 0, 0)})})
        EXPECT_FALSE(mesh->needsRepair());
    EXPECT_TRUE(insideOut(hollow)->needsRepair());
}

TEST(Mesh, HardEdgesMakeCreasesAndCorners)
{
    const MeshRef block = cube();
    EXPECT_EQ(countHardEdges(*block), 12);
    for (VertexID vertex : block->vertices()) {
        EXPECT_EQ(block->getVertexType(vertex), VertexType::Corner);
        EXPECT_TRUE(block->getNormal3f().hasSplitNormal(vertex));
        const Normal diagonal(block->getPosition3f()[vertex] - Point(0, 0, 0.5));
        EXPECT_TRUE(equivalent(block->getNormal3f()[vertex], diagonal, 1e-6));
    }
    for (FaceID face : block->triangles()) {
        EXPECT_TRUE(
            equivalent(Coord(face, 0.2, 0.3, 0.5).evaluate(block.get(), block->getNormal3f()),
                       triangleNormal(block.get(), block->getPosition3f(), face), 1e-6));
    }

    const MeshRef can = cylinder(1, 1, 24);
    EXPECT_EQ(countHardEdges(*can), 48);
    for (VertexID vertex : can->vertices()) {
        const bool onRim = Vector2(can->getPosition3f()[vertex]).length() > 0.5;
        EXPECT_EQ(can->getVertexType(vertex), onRim ? VertexType::Crease : VertexType::Smooth);
        EXPECT_EQ(can->getNormal3f().hasSplitNormal(vertex), onRim);
    }
}

TEST(Mesh, ThreadsThatAskAtOnceAllSeeASpheresSmoothNormals)
{
    const MeshRef ball = sphere(2);
    std::atomic<int> wrong{0};
    hyUtil::ThreadPool::get().forEach(ball->maxVertexID(), [&](VertexID vertex) {
        const NormalAttribute& normals = ball->getNormal3f();
        wrong += normals.hasSplitNormal(vertex) ||
                 ball->getVertexType(vertex) != VertexType::Smooth ||
                 !equivalent(normals[vertex], ball->getPosition3f()[vertex] / 2, 0.01);
    });
    EXPECT_EQ(wrong, 0);
}

TEST(Mesh, SortedRingsChainTheirFarEdgesAlsoAtAHole)
{
    for (const MeshRef& mesh : {torus(1, 0.3, 8), withoutFirstTriangle(torus(1, 0.3, 8))}) {
        for (VertexID vertex : mesh->vertices()) {
            const SortedVertex1Ring ring(mesh.get(), vertex);
            ASSERT_EQ(ring.size(), mesh->getVertex1Ring(vertex).size());
            const auto farEdge = [&](size_t i) {
                return mesh->findFaceEdge(ring[i], vertex).next();
            };
            for (size_t i = 1; i < ring.size(); ++i)
                EXPECT_EQ(mesh->getEdgeV0(farEdge(i)), mesh->getEdgeV1(farEdge(i - 1)));
        }
    }
}

TEST(Mesh, AnEdgeCoordRunsFromTheEdgesStartToItsEnd)
{
    const auto mesh = hy::make<Mesh>(PositionAttribute{{0, 0, 0}, {4, 0, 0}, {0, 8, 0}},
                                     std::vector<Triangle>{{0, 1, 2}});
    const EdgeID edge{0, 2};
    EXPECT_EQ(edgeLength(mesh.get(), edge), 8.0f);
    EXPECT_TRUE(edgeCoord(edge, 0.25).evaluate(mesh.get(), mesh->getPosition3f()) ==
                PointFlt(0, 6, 0));
    EXPECT_EQ(edgeCoord(edge, 1.0).getType(), CoordType::Vertex);
    EXPECT_EQ(edgeCoord(edge, 0.5).getType(), CoordType::Edge);
    EXPECT_EQ(Coord(0, 0.2, 0.3, 0.5).getType(), CoordType::Face);
}

TEST(Mesh, EdgeFlagsBelongToTheirPass)
{
    const MeshRef mesh = cube();
    ConstModification pass(mesh.get());
    ConstModification other(mesh.get());
    const auto flag = pass.acquireEdgeFlag4();
    pass.setEdgeFlag({22, 2}, flag);
    EXPECT_TRUE(pass.getEdgeFlag({22, 2}, flag));
    EXPECT_FALSE(pass.getEdgeFlag({22, 1}, flag));
    EXPECT_FALSE(other.getEdgeFlag({22, 2}, other.acquireEdgeFlag4()));
    pass.clearAllEdgeFlags(flag);
    EXPECT_FALSE(pass.getEdgeFlag({22, 2}, flag));
}
