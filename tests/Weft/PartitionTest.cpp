#include "Support/Meshes.h"
#include "Weft/IntersectWithRay.h"

#include <gtest/gtest.h>

#include <random>

using namespace meshes;
using namespace zoWFT;
using namespace hyLinear;

namespace {

using Corners = std::array<PointFlt, 3>;

Corners cornersOf(const Mesh& mesh, FaceID face)
{
    const auto [a, b, c] = mesh.getFaceVertices(face);
    return {mesh.getPosition3f()[a], mesh.getPosition3f()[b], mesh.getPosition3f()[c]};
}

std::vector<FaceID> facesCrossedByBruteForce(const Mesh& mesh, const ParamLine& segment)
{
    std::map<double, FaceID> crossed;
    for (FaceID face : mesh.triangles()) {
        const auto [a, b, c] = cornersOf(mesh, face);
        const Vector normal = cross(b - a, c - a);
        const double t = dot(a - segment.origin, normal) / dot(segment.direction, normal);
        const auto isLeftOf = [&](const Point& from, const Point& to) {
            return dot(cross(to - from, segment.eval(t) - from), normal) > 0;
        };
        if (t > 0 && t < 1 && isLeftOf(a, b) && isLeftOf(b, c) && isLeftOf(c, a))
            crossed[t] = face;
    }
    std::vector<FaceID> faces;
    for (const auto& [t, face] : crossed)
        faces.push_back(face);
    return faces;
}

} // namespace

TEST(Partition, PartsHoldEveryTriangleOnceInItsWinding)
{
    const MeshRef mesh = joined({sphere(1, 370), cube()});
    const Partition partition(mesh);
    ASSERT_EQ(partition.size(), 2);

    uint32_t index = 0;
    size_t wrong = 0;
    for (int i = 0; i < partition.size(); ++i) {
        EXPECT_LT(partition.part(i).vertices().size(), 65535u);
        partition.part(i).refMesh().forEachTriangle([&](PointFlt a, PointFlt b, PointFlt c) {
            wrong += Corners{a, b, c} != cornersOf(*mesh, triangleID(index++));
        });
    }
    EXPECT_EQ(index, mesh->maxTriangleID());
    EXPECT_EQ(wrong, 0u);

    const FaceID last = triangleID(index - 1);
    const auto strips = partition.stripsOfFaces(std::vector<FaceID>{last, last + 2, 3});
    ASSERT_EQ(strips.size(), 1u);
    ASSERT_EQ(strips.at(1).indices.size(), 3u);
    for (int corner = 0; corner < 3; ++corner) {
        const uint16_t vertex = strips.at(1).indices[corner];
        EXPECT_TRUE(partition.part(1).vertices()[vertex] == cornersOf(*mesh, last)[corner]);
        EXPECT_TRUE(partition.part(1).normals()[vertex] == VectorFlt(-1, 0, 0));
    }
}

TEST(IntersectWithRay, AgreesWithBruteForce)
{
    const MeshRef mesh = torus(1, 0.4, 16);
    const Partition partition(mesh);
    const IntersectWithRay rays(mesh.get(), partition);
    std::mt19937 random(1);
    std::uniform_real_distribution<double> any(-1.5, 1.5);
    const auto anyPoint = [&] { return Point{any(random), any(random), any(random) / 3}; };

    int hitCount = 0;
    for (int i = 0; i < 200; ++i) {
        const ParamLine segment{anyPoint(), anyPoint()};
        std::vector<FaceID> faces;
        for (const RayHit& hit : rays.intersectAll(segment))
            faces.push_back(hit.face);
        EXPECT_EQ(faces, facesCrossedByBruteForce(*mesh, segment));
        if (!faces.empty()) {
            EXPECT_EQ(rays.intersect(segment)->face, faces.front());
            ++hitCount;
        }
    }
    EXPECT_GT(hitCount, 100);
}

TEST(IntersectWithRay, FirstHitsAreUnboundedAndAheadWhileAllHitsStayOnTheSegment)
{
    const MeshRef mesh = cube(2);
    const Partition partition(mesh);
    const IntersectWithRay rays(mesh.get(), partition);
    const auto down = [](double from, double to) {
        return ParamLine(Point(0, 0, from), Point(0, 0, to));
    };

    // These rays pass through the diagonals of the top and the bottom.
    EXPECT_TRUE(rays.intersectAll(down(5, 4)).empty());
    EXPECT_EQ(rays.intersectAll(down(5, 1)).size(), 1u);
    EXPECT_EQ(rays.intersectAll(down(5, -1)).size(), 2u);

    const auto top = rays.intersect(down(5, 4));
    ASSERT_TRUE(top);
    EXPECT_TRUE(equivalent(top->point, Point(0, 0, 2), 1e-5));
    EXPECT_TRUE(top->normal == Normal::unitZ);

    const auto bottom = rays.intersect(Line(top->point, -Normal::unitZ));
    ASSERT_TRUE(bottom);
    EXPECT_NEAR(bottom->t, 2.0, 1e-5);
    EXPECT_TRUE(bottom->normal == -Normal::unitZ);
    EXPECT_FALSE(rays.intersect(down(-1, -2)));
}
