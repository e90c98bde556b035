#include "Weft/Boundaries.h"

#include "Support/Meshes.h"
#include "Weft/CompactMeshes.h"
#include "Weft/EdgeChain.h"
#include "Weft/Measures.h"

#include <gtest/gtest.h>

using namespace meshes;
using namespace zoWFT;

namespace {

void expectClosedLoops(const Mesh& mesh, const Boundaries& boundaries, size_t count, size_t length)
{
    ASSERT_EQ(boundaries.size(), count);
    for (const Boundaries::Loop& loop : boundaries.loops()) {
        EXPECT_EQ(loop.size(), length);
        EXPECT_TRUE(EdgeChain(loop).isClosed(&mesh));
        for (size_t i = 1; i < loop.size(); ++i)
            EXPECT_EQ(mesh.getEdgeV0(loop[i]), mesh.getEdgeV1(loop[i - 1]));
    }
}

} // namespace

TEST(Boundaries, TheUndersideOfAMushroomIsADiscAndARing)
{
    const MeshRef mesh = mushroom(16);
    std::vector<FaceID> underside;
    for (FaceID face : mesh->triangles()) {
        if (triangleNormal(mesh.get(), mesh->getPosition3f(), face).z < -0.9f)
            underside.insert(underside.begin(), face);
    }

    const std::vector<FaceSet> areas = computeConnectedFaceSets(mesh.get(), underside);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].size(), 16u);
    EXPECT_EQ(areas[1].size(), 32u);
    expectClosedLoops(*mesh, *computeSubsetBoundaries(mesh.get(), areas[0]), 1, 16);
    expectClosedLoops(*mesh, *computeSubsetBoundaries(mesh.get(), areas[1]), 2, 16);
}

TEST(Boundaries, FacesThatTouchInAVertexKeepTheirOwnLoops)
{
    const MeshRef mesh = octahedron();
    EXPECT_EQ(computeConnectedFaceSets(mesh.get(), {0, 4}).size(), 2u);
    expectClosedLoops(*mesh, *computeSubsetBoundaries(mesh.get(), {0, 4}), 2, 3);
}

TEST(Boundaries, AHoleHasARimThatCanBeDrawn)
{
    EXPECT_EQ(computeBoundaries(cube().get())->size(), 0u);
    EXPECT_FALSE(CopyEdgesToCompactMesh(cube().get()).boundary);

    const MeshRef open = withoutFirstTriangle(cube());
    const auto rims = computeBoundaries(open.get());
    expectClosedLoops(*open, *rims, 1, 3);

    std::vector<hy::Reference<hyGeom::CompactMesh>> lines(5);
    copyBoundaryToCompactMeshes(open.get(), *rims, 0, lines, 4);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->getLines().size() + lines[1]->getLines().size(), 3u);

    const CopyEdgesToCompactMesh edges(open.get());
    EXPECT_EQ(edges.boundary->getLines().size(), 3u);
    EXPECT_EQ(edges.hard->getLines().size(), 10u);
    EXPECT_EQ(edges.regular->getLines().size(), 5u);
}
