/*
 * Checks operations that deform, mirror, revolve, join or subdivide meshes, and those that build
 * zonotopes from generators. Most expectations are volumes, closedness and element counts that
 * follow from simple shapes, so a wrong winding or a missing face shows up as a wrong number.
 * Several operations rewrite the mesh they are given, others return a new one, and input they
 * cannot use yields false, null or an empty face list. The bridging test works on convex hulls and
 * picks the faces to join by direction, so it does not depend on face order.
 */
#include "Modeling/Meshes/Deform.h"
#include "Modeling/Meshes/LoopSubdivision.h"
#include "Modeling/Meshes/Mirror.h"
#include "Modeling/Meshes/Revolve.h"
#include "Modeling/Meshes/Skinning.h"
#include "Modeling/Meshes/Zonotope.h"
#include "Shapes/Topo/ConvexHull.h"
#include "Support/CompactMeshes.h"

#include <gmock/gmock.h>

using namespace compact;
using namespace hyGeom;
using namespace hyLinear;
using namespace hyModeling;
using testing::ElementsAre;

namespace {

TEST(Deform, ALatticePointPullsByTheVertexsShareOfIt)
{
    Point lattice[8];
    for (int i = 0; i < 8; ++i)
        lattice[i] = Range3d({0, 0, 0}, {2, 4, 8}).corner(i);
    // Corner 7 is the largest one. A vertex moves by its trilinear weight for that corner: fully
    // at (2, 4, 8), by 1/8 of 8 = 1 at the centre, and not at all at (2, 0, 8).
    lattice[7].x += 8;
    CompactMesh mesh({{0, 0, 0}, {2, 4, 8}, {1, 2, 4}, {2, 0, 8}}, {});
    meshDeformFFD(&mesh, lattice);
    EXPECT_THAT(mesh.getVertices(),
                ElementsAre(Point(0, 0, 0), Point(10, 4, 8), Point(2, 2, 4), Point(2, 0, 8)));
    EXPECT_EQ(mesh.revision(), 1u);

    // Positions are taken relative to the mesh's own bounds. This mesh has no depth in z, so that
    // parameter becomes 0 instead of a division by zero, and both vertices land on the lattice's
    // bottom side.
    CompactMesh flat({{0, 0, 3}, {1, 1, 3}}, {});
    meshDeformFFD(&flat, lattice);
    EXPECT_THAT(flat.getVertices(), ElementsAre(Point(0, 0, 0), Point(2, 4, 0)));
}

TEST(Mirror, AHalfBecomesWholeWithItsSubsets)
{
    CompactMesh mesh = octahedron();
    // Leaves one half of the octahedron, open along x = 0. The triangles go first, so that none of
    // them refers to the vertex dropped next.
    mesh.resizeTriangleArray(4);
    mesh.resizeVertexArray(5);
    std::vector<int> vertexMap, faceMap, uvMap;
    mirrorMesh(mesh, {Point::origin, Normal::unitX}, vertexMap, faceMap);
    // Vertices 1 to 4 lie on the plane and are their own images, which closes the seam without
    // duplicates. Only vertex 0 gets a new partner, number 5.
    EXPECT_THAT(vertexMap, ElementsAre(5, 1, 2, 3, 4));
    EXPECT_EQ(mesh.getVertices(), octahedron().getVertices());
    EXPECT_TRUE(isClosed(mesh));

    const MeshSubset subset({0, 1, 2}, {0});
    const auto image = mirrorMeshSubset(subset, vertexMap, faceMap, uvMap);
    // The images of 0, 1, 2 are 5, 1, 2, and the subset stores them sorted. Triangle 0 becomes 4
    // because the mirrored triangles follow the four originals.
    EXPECT_THAT(image->getVertices(), ElementsAre(1, 2, 5));
    EXPECT_THAT(image->getTriangles(), ElementsAre(4));
    std::vector<Point2> uvs;
    mirrorSubsetUVs(subset, {{1, 2}, {3, 4}, {5, 6}}, vertexMap, uvMap, uvs);
    // The coordinates follow the sorted vertices 1, 2, 5, so the pair of vertex 0 comes last.
    // Mirroring negates u.
    EXPECT_THAT(uvs, ElementsAre(Point2(-3, 4), Point2(-5, 6), Point2(-1, 2)));
    mirrorSubsetUVs(subset, {}, vertexMap, uvMap, uvs);
    EXPECT_TRUE(uvs.empty());
}

TEST(Mirror, AClosedMeshIsDoubledAcrossAnyPlane)
{
    CompactMesh mesh = unitCube();
    std::vector<int> vertexMap, faceMap;
    mirrorMesh(mesh, {Point(3, 0, 0), Normal(1, 1, 0)}, vertexMap, faceMap);
    // The origin lies 3 / sqrt(2) from the plane, and moving it twice that far along the normal
    // gives (3, 3, 0).
    EXPECT_TRUE(equivalent(mesh.getVertices().at(vertexMap[0]), Point(3, 3, 0), 1e-6));
    EXPECT_NEAR(volume(mesh), 2, 1e-5);
    // Index 15 belongs to the mirrored copy, so this shows that normals are provided for the new
    // vertices too.
    EXPECT_NEAR(mesh.getNormals().at(15).length(), 1, 1e-6);
}

TEST(Revolve, AProfileOffTheAxisGivesAClosedBandOfQuads)
{
    const Polyline2d profile({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
    const auto mesh = polylineRevolve(profile, 4);
    // Four profile edges in four steps give 16 quads. The volume is that of two square prisms, 2 *
    // (2^2 - 1^2) * 1 = 6.
    EXPECT_EQ(mesh->getPolygonSizes(), std::vector(16, 4));
    EXPECT_TRUE(isClosed(*mesh));
    EXPECT_NEAR(volume(*mesh), 6, 1e-5);
    // A single step cannot enclose anything and is raised to three: 4 points * 3 = 12 vertices.
    EXPECT_EQ(polylineRevolve(profile, 1)->getNumVertices(), 12);
}

TEST(Revolve, PointsOnTheAxisBecomePoles)
{
    // In four steps, a cylinder has the volume 2 r^2 h.
    const struct {
        const char* name;
        std::vector<Point2> profile;
        // A point off the axis gives one vertex per step and a pole just one: the cylinder has 2 *
        // 4 + 2 = 10. Points inside a run along the axis add none.
        int numVertices;
        // With one pole, a cone is cut out of a cylinder: 2 * 3 - 2 * 3 / 3 = 4. The cavity's wall
        // faces outward, so its volume of 2 is added to the outer 24 and not taken away.
        double volume;
    } cases[] = {
        {"cylinder", {{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 10, 4},
        {"clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 0}}, 10, 4},
        {"first point repeated", {{0, 0}, {1, 0}, {1, 2}, {0, 2}, {0, 0}}, 10, 4},
        {"run along the axis", {{0, 2}, {0, 1}, {-1, 0}, {1, 0}, {1, 2}}, 10, 4},
        {"one pole", {{1, 0}, {1, 3}, {0, 0}}, 9, 4},
        {"no pole", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 16, 6},
        {"cavity facing outward",
         {{0, 0}, {2, 0}, {2, 3}, {0, 3}, {0, 2}, {1, 2}, {1, 1}, {0, 1}},
         20,
         24 + 2},
    };
    for (const auto& c : cases) {
        const auto mesh = polylineWithPointsOnAxisRevolve(Polyline2d(c.profile), 4);
        EXPECT_TRUE(isClosed(*mesh)) << c.name;
        EXPECT_EQ(mesh->getNumVertices(), c.numVertices) << c.name;
        EXPECT_NEAR(volume(*mesh), c.volume, 1e-5) << c.name;
    }
    // No point lies on the positive side of the axis, so there is nothing to revolve and the
    // result is null.
    EXPECT_FALSE(polylineWithPointsOnAxisRevolve(Polyline2d({{0, 0}, {-1, 1}, {0, 2}}), 4));
}

TEST(Skinning, RungsJoinPointsAtEqualAngles)
{
    const std::vector<Point2> circle = regularPolygon(8);
    const ParamPlane below(Point::origin, Vector::unitX, Vector::unitY);
    // The second y axis is reversed, so loop B runs round the other way in space. Together with
    // the different starting points, this makes the skin find the matching order itself.
    const ParamPlane above(Point(0, 0, 2), Vector::unitX, -Vector::unitY);
    std::vector<Point> loopA, loopB;
    for (int i = 0; i < 8; ++i) {
        loopA.push_back(below.eval(circle[(i + 3) % 8]));
        loopB.push_back(above.eval(circle[(i + 6) % 8]));
    }
    TopoMeshFace unused;
    const SkinPrimitive skin(below, 1, above, 1);
    const auto mesh = skin.alignAndSkin(loopA, loopB, unused, unused);
    ASSERT_EQ(mesh->getNumFaces(), 8);
    for (const TopoMeshFace face : mesh->faces())
        EXPECT_TRUE(equivalent(face.vertices()[3].position() - face.vertices()[0].position(),
                               Vector(0, 0, 2)));

    // Loops of unequal length cannot be paired point by point, and the result is null.
    loopB.pop_back();
    EXPECT_FALSE(skin.alignAndSkin(loopA, loopB, unused, unused));
    // Starts with one entry, so that the empty list below proves that bridge clears old contents.
    // Loop B, with 4 vertices, is too short for the 16 of loop A.
    std::vector<TopoMeshFace> quads(1);
    bridge(mesh, mesh->vertices(), mesh->faces()[0].vertices(), quads);
    EXPECT_TRUE(quads.empty());
    // A longer loop B is used only as far as loop A goes, and closes at its first vertex.
    bridge(mesh, mesh->faces()[0].vertices(), mesh->vertices(), quads);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[3].vertices()[2], mesh->vertices()[0]);
}

hy::Reference<TopoMesh> hullOf(CompactMesh mesh)
{
    return convexHull3d(mesh.getVertices());
}

// Picks the face whose area vector reaches furthest along the direction. The mesh must have at
// least one face, since the result of the search is dereferenced.
TopoMeshFace faceTowards(const TopoMesh& mesh, const Vector& direction)
{
    const std::vector<TopoMeshFace> faces = mesh.faces();
    return *std::max_element(faces.begin(), faces.end(), [&](TopoMeshFace a, TopoMeshFace b) {
        return dot(a.areaVector(), direction) < dot(b.areaVector(), direction);
    });
}

TEST(Skinning, TwoCubesAreBridgedIntoOneUntwistedBar)
{
    const auto left = hullOf(unitCube()), right = hullOf(box({3, 0, 0}, {4, 1, 1})),
               other = hullOf(octahedron());
    testing::internal::CaptureStdout();
    // The constructor reports its totals: 8 + 8 + 6 = 22 vertices and 6 + 6 + 8 = 20 faces, the
    // cubes' sides being whole quads.
    SkeletonMeshMerge merge({left, right, other});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "To make one: 3\n#of vertices : 22 \nNo of Faces: 20 \nconcatentaed into one....\n");

    const TopoMeshFace a = faceTowards(*left, Vector::unitX),
                       b = faceTowards(*right, -Vector::unitX);
    std::vector<TopoMeshFace> faces;
    merge.bridge(a, b, faces);
    EXPECT_EQ(faces.size(), 4u);
    // Bridging consumes both end faces, so the source face no longer has a counterpart in the
    // merged mesh, and the right cube keeps 5 of its 6.
    EXPECT_FALSE(merge.targetFace(a));
    merge.meshFaces(right.get(), faces);
    EXPECT_EQ(faces.size(), 5u);

    const TopoMeshFace top = faceTowards(*left, Vector::unitZ);
    // In turn: a face already used up, the face itself, a triangle against a quad, and no face at
    // all. None of them may change the mesh, as the checks after the loop confirm.
    for (const TopoMeshFace refused : {b, top, other->faces()[0], TopoMeshFace()}) {
        merge.bridge(top, refused, faces);
        EXPECT_TRUE(faces.empty());
    }
    EXPECT_TRUE(meshComputeBoundary(*merge.getMergedMesh()).empty());
    // The bar from x = 0 to 4 has the volume 4, which a twisted bridge would miss. The untouched
    // octahedron adds 4/3.
    EXPECT_NEAR(volume(*merge.getMergedMesh()), 4 + 4.0 / 3, 1e-9);
}

TEST(Zonotope, TwoUnitGeneratorsGiveASquareAroundItsCentre)
{
    CompactMesh mesh;
    ASSERT_TRUE(createZonogon({{1, 0}, {0, 1}}, mesh));
    // The centre is stored after the four corners. Each boundary edge forms a triangle with it,
    // and the strip repeats its first corner to close.
    EXPECT_EQ(mesh.getVertices().at(4), Point(0.5, 0.5, 0));
    EXPECT_THAT(mesh.getLineStripPoints(), ElementsAre(0, 1, 3, 2, 0));
    EXPECT_EQ(mesh.getTriangleNormals(), std::vector(4, VectorFlt::unitZ));
    EXPECT_TRUE(mesh.getLines().empty());

    // Too few generators, parallel ones that span no area, and too many. The mesh keeps its
    // earlier 5 vertices in each case.
    for (const auto& refused :
         {std::vector<Vector2>{{1, 0}}, {{1, 2}, {1, 2}}, randomPoints<Vector2>(31)})
        EXPECT_FALSE(createZonogon(refused, mesh));
    EXPECT_EQ(mesh.getNumVertices(), 5);
    // Parallel generators are not merged: three of them give 2 * 3 boundary points and the centre.
    ASSERT_TRUE(createZonogon({{1, 0}, {0, 1}, {1, 0}}, mesh));
    EXPECT_EQ(mesh.getNumVertices(), 7);
}

TEST(Zonotope, AZonohedronsVolumeIsTheSumOverItsGeneratorTriples)
{
    const std::vector<Vector> generators = randomPoints<Vector>(7);
    double expected = 0;
    for (const Vector& a : generators) {
        for (const Vector& b : generators) {
            for (const Vector& c : generators)
                expected += std::abs(dot(a, cross(b, c))) / 6;
        }
    }
    const auto solid = createZonohedron(generators);
    EXPECT_NEAR(volume(*solid), expected, 1e-4);
    // Each pair of generators spans two opposite faces, which makes n * (n - 1) in all. That holds
    // only while no three generators share a plane.
    EXPECT_EQ(solid->getNumFaces(), 7 * 6);
    EXPECT_FALSE(createZonohedron({{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_FALSE(createZonohedron(randomPoints<Vector>(31)));
}

TEST(LoopSubdivision, AnOctahedronGetsAVertexOnEachEdge)
{
    CompactMesh mesh = octahedron();
    loopSubdiv(mesh);
    // One new vertex per edge gives 6 + 12, and each of the 8 triangles becomes four.
    EXPECT_EQ(mesh.getNumVertices(), 18);
    EXPECT_EQ(mesh.getNumTriangles(), 32);
    EXPECT_TRUE(isClosed(mesh));
    // A vertex keeps 5/8 of its position when it has four neighbours, which cancel out here. A new
    // edge vertex takes 3/8 of each end, and the two opposite corners cancel too.
    EXPECT_EQ(mesh.getVertices()[0], Point(0.625, 0, 0));
    EXPECT_EQ(mesh.getVertices()[6], Point(0.375, 0.375, 0));
    EXPECT_TRUE(equivalent(mesh.getNormals().at(0), Vector::unitX, 1e-6));

    CompactMesh tetrahedron({{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}},
                            {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}});
    loopSubdiv(tetrahedron);
    // With three neighbours the weights are 7/16 for the vertex and 3/16 for each neighbour: (7 -
    // 3) / 16 = 0.25.
    EXPECT_EQ(tetrahedron.getVertices()[0], Point(0.25, 0.25, 0.25));
}

TEST(LoopSubdivision, OpenAndCrowdedEdgesAreHalvedAndLoneVerticesStay)
{
    CompactMesh mesh({{0, 0, 0}, {8, 0, 0}, {0, 8, 0}, {0, 0, 8}, {0, -8, 0}, {5, 5, 5}},
                     {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}});
    loopSubdiv(mesh);
    // Edge 0-1 is shared by three triangles and the other six belong to one each, which makes 7
    // new vertices.
    ASSERT_EQ(mesh.getNumVertices(), 6 + 7);
    // Boundary rule: 3/4 of the vertex plus 1/8 of each boundary neighbour, so y = 6 and x = 8 / 8
    // = 1.
    EXPECT_EQ(mesh.getVertices()[2], Point(1, 6, 0));
    EXPECT_EQ(mesh.getVertices()[5], Point(5, 5, 5));
    EXPECT_EQ(mesh.getVertices()[6], Point(4, 0, 0));
    EXPECT_EQ(mesh.getVertices()[7], Point(4, 4, 0));
    // Each triangle yields four in a row, so number 8 is the first one from triangle 2: its corner
    // 0 with the middles of edges 0-1 and 4-0.
    EXPECT_THAT(mesh.getTriangles()[8], ElementsAre(0, 6, 12));

    // A triangle that names one pair twice is still a single triangle on that edge.
    CompactMesh sliver({{0, 0, 0}, {8, 0, 0}}, {{0, 1, 0}});
    loopSubdiv(sliver);
    // The pair 0-0 counts as an edge as well, so there are two new vertices.
    ASSERT_EQ(sliver.getNumVertices(), 2 + 2);
    EXPECT_EQ(sliver.getVertices()[2], Point(4, 0, 0));
}

} // namespace
