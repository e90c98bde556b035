#include "Weft/EdgeTwins.h"
#include "Weft/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

using namespace zoWFT;
using hyLinear::PointFlt;

namespace {

// Enough triangles that the work is shared out in several jobs.
constexpr int kTriangleCount = 40000;

// Triangles over a few vertices that lie close in number, so that edges are shared by one, two and
// more triangles, either way round, and some triangles name a vertex twice.
std::vector<Triangle> crowdedTriangles(uint32_t vertexCount, std::mt19937& random)
{
    std::uniform_int_distribution<uint32_t> base(0, vertexCount - 4), step(0, 3);
    std::vector<Triangle> triangles;
    for (int i = 0; i < kTriangleCount; ++i) {
        const uint32_t at = base(random);
        triangles.push_back({at + step(random), at + step(random), at + step(random)});
    }
    return triangles;
}

// What each half-edge is, by looking at all the others.
std::vector<std::pair<EdgeKind, EdgeID>> referenceTwins(const Mesh& mesh)
{
    std::map<std::pair<VertexID, VertexID>, std::vector<EdgeID>> byVertices;
    for (FaceID face : mesh.triangles()) {
        const auto& [a, b, c] = mesh.triangleArray()[triangleIndex(face)];
        if (a == b || b == c || c == a)
            continue;
        for (uint32_t index = 0; index < 3; ++index) {
            const auto [from, to] = mesh.getEdgeVertices({face, index});
            byVertices[std::minmax(from, to)].push_back({face, index});
        }
    }
    std::vector<std::pair<EdgeKind, EdgeID>> twins(3 * mesh.maxTriangleID(),
                                                   {EdgeKind::NonManifold, EdgeID()});
    for (const auto& [vertices, edges] : byVertices) {
        if (edges.size() == 1)
            twins[edges[0].slot()].first = EdgeKind::Open;
        if (edges.size() != 2)
            continue;
        const bool opposed = mesh.getEdgeV0(edges[0]) == mesh.getEdgeV1(edges[1]);
        for (int i = 0; i < 2; ++i) {
            twins[edges[i].slot()] = opposed ? std::pair(EdgeKind::Paired, edges[1 - i])
                                             : std::pair(EdgeKind::Miswound, EdgeID());
        }
    }
    return twins;
}

// Corners on a coarse grid, so that many repeat, with zero written both ways.
PointFlt gridPoint(std::mt19937& random)
{
    std::uniform_int_distribution<int> cell(-3, 3), sign(0, 1);
    PointFlt point;
    for (float* coordinate : {&point.x, &point.y, &point.z}) {
        *coordinate = 0.5f * float(cell(random));
        if (*coordinate == 0 && sign(random))
            *coordinate = -0.0f;
    }
    return point;
}

} // namespace

TEST(Welding, EdgeTwinsAgreeWithComparingEveryEdge)
{
    std::mt19937 random(7);
    std::map<EdgeKind, int> kinds;
    for (const uint32_t vertexCount : {40u, 3000u, 60000u}) {
        const Mesh mesh(PositionAttribute(vertexCount), crowdedTriangles(vertexCount, random));
        const auto expected = referenceTwins(mesh);
        for (uint32_t slot = 0; slot < expected.size(); ++slot) {
            const EdgeID edge = EdgeID::fromSlot(slot);
            ASSERT_EQ(mesh.edgeTwins().kind(edge), expected[slot].first) << slot;
            ASSERT_TRUE(mesh.edgeTwins().twin(edge) == expected[slot].second) << slot;
            ++kinds[expected[slot].first];
        }
    }
    EXPECT_EQ(kinds.size(), 4u); // every kind of edge was there to find
}

TEST(Welding, VerticesAreNumberedByFirstCornerAtTheirPoint)
{
    std::mt19937 random(11);
    std::vector<std::array<PointFlt, 3>> corners(kTriangleCount);
    for (auto& triangle : corners) {
        for (PointFlt& corner : triangle)
            corner = gridPoint(random);
    }

    // The plain way: a sorted map of points, in which -0 and 0 are one key.
    std::map<std::array<float, 3>, VertexID> numbers;
    PositionAttribute positions;
    std::vector<Triangle> triangles;
    const auto number = [&](const PointFlt& point) {
        const std::array<float, 3> key{point.x + 0.0f, point.y + 0.0f, point.z + 0.0f};
        const auto [at, added] = numbers.emplace(key, VertexID(positions.size()));
        if (added)
            positions.push_back(point);
        return at->second;
    };
    for (const auto& [a, b, c] : corners) {
        if (a != b && b != c && c != a)
            triangles.push_back({number(a), number(b), number(c)});
    }

    // In one batch, one by one into a table that must grow, in batches shorter than the distance
    // at which slots are fetched ahead, and in runs that are welded side by side.
    MeshBuilder batch(corners.size()), single, pieces, runs(corners.size());
    batch.addTriangles(corners);
    std::vector<std::vector<std::array<PointFlt, 3>>> runsOfCorners;
    for (size_t begin = 0; begin < corners.size(); begin += 3000) {
        const auto end = corners.begin() + std::min(corners.size(), begin + 3000);
        runsOfCorners.emplace_back(corners.begin() + begin, end);
    }
    runs.addTriangleRuns(runsOfCorners);
    for (const auto& [a, b, c] : corners)
        single.addTriangle(a, b, c);
    for (size_t begin = 0, size = 1; begin < corners.size(); begin += size, size = size % 10 + 1) {
        const auto end = corners.begin() + std::min(corners.size(), begin + size);
        pieces.addTriangles({corners.begin() + begin, end});
    }
    for (MeshBuilder* builder : {&batch, &single, &pieces, &runs}) {
        const auto mesh = builder->build();
        ASSERT_EQ(mesh->getPosition3f().size(), positions.size());
        EXPECT_EQ(std::memcmp(mesh->getPosition3f().data(), positions.data(),
                              positions.size() * sizeof positions[0]),
                  0); // the first corner's own zeros
        EXPECT_EQ(mesh->triangleArray(), triangles);
    }
}
