/*
 * Builds small support graphs, has a TreeMesher turn them into meshes, and compares each mesh with
 * figures worked out by hand. Most tests pass through meshOf(), which strings a list of ends into
 * one chain, and then measure the result with volumeOf() or radiusAt(). The expected volumes and
 * radii come from plain geometry, while the vertex and triangle counts pin down the exact
 * tessellation, so a change to the number of sides or rings breaks the counts even where the shape
 * stays right.
 */
#include "Slicer/Supports/Collision/ZQuery.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"
#include "Slicer/Supports/TreeSettings.h"
#include "Support/Meshes.h"
#include "Weft/CompactMeshes.h"
#include "Weft/Measures.h"

#include <gmock/gmock.h>

using namespace hyLinear;
using namespace zoSLC;

namespace {

using Graph = SupportStructureGraph;
using Type = SupportNode::NodeType;

// The area of a regular polygon of n sides in a unit circle is n / 2 * sin(2 * pi / n), here 8 *
// sin(22.5 degrees). A true circle's pi would miss the tolerances below.
constexpr double kRingArea = 3.0614675; // of 16 sides and radius 1

struct End {
    Type type;
    Point point;
    double radius;
};

// Of a chain of arcs.
hy::Reference<hyGeom::CompactMesh> meshOf(const std::vector<End>& ends,
                                          const TreeMesher& mesher = trees::mesher(),
                                          Graph::EdgeType kind = Graph::EdgeType::Regular)
{
    // Ends are joined in list order, each edge running from the earlier end to the later one, so n
    // ends give n - 1 edges of the same kind. An empty list gives an empty graph.
    Graph graph;
    Graph::Node above = lemon::INVALID;
    for (const End& end : ends) {
        const Graph::Node node = graph.addNode(end.point, end.radius, end.type);
        if (above != lemon::INVALID)
            graph.addEdge(above, node, kind);
        above = node;
    }
    return mesher.constructMesh(graph);
}

double radiusAt(const hyGeom::CompactMesh& mesh, double z)
{
    // Stays -1 when no vertex lies at that height, so a missing ring cannot pass for one of radius
    // 0. Distances are taken from the z axis, so the mesh must be centred on it.
    double radius = -1;
    for (const Point vertex : mesh.getVertices()) {
        if (std::abs(vertex.z - z) < 1e-5)
            radius = std::max(radius, std::hypot(vertex.x, vertex.y));
    }
    return radius;
}

// Away from the origin, a face that is missing or wound the wrong way shows in the volume.
double volumeOf(const hyGeom::CompactMesh& mesh)
{
    return zoWFT::signedVolume(meshes::moved(zoWFT::fromCompactMesh(mesh), 3, 4, 5).get());
}

} // namespace

TEST(TreeMesher, PiecesEncloseTheirVolume)
{
    const auto post = meshOf(
        {{Type::Tip, {1, 0, 3}, 0.5}, {Type::Open, {0, 0, 1}, 0.5}, {Type::Ground, {}, 0.5}});
    EXPECT_EQ(post->getNumVertices(), 17 + 32 + 113);
    EXPECT_EQ(post->getNumTriangles(), 16 + 32 + 208);
    // Level rings keep their area however far a piece leans, so only the height counts: 2 for the
    // leaning piece and 1 for the foot, times 0.5 squared times the ring area, about 2.296.
    EXPECT_NEAR(volumeOf(*post), 3 * 0.25 * kRingArea, 1e-4);
    EXPECT_TRUE(post->hasNormals() && !post->getTriangleStrips().empty());

    // The first arc has no length, and only keeps the second from being idle.
    const auto fin = meshOf(
        {{Type::Trunk, {0, 0, 3}, 1}, {Type::Wedge, {0, 0, 3}, 1}, {Type::Ground, {1, 0, 0}, 0.1}});
    EXPECT_EQ(fin->getNumVertices(), 18);
    // A right triangle 3 high and 1 wide has an area of 1.5, and the plate is twice the ground
    // end's radius of 0.1 thick, which makes 0.3.
    EXPECT_NEAR(volumeOf(*fin), 0.2 * 1.5, 1e-4);

    const auto strut = meshOf({{Type::Tip, {0, 0, 1}, 0.5}, {Type::Open, {3, 4, 1}, 0.5}},
                              trees::mesher(), Graph::EdgeType::HStrut);
    EXPECT_EQ(strut->getNumTriangles(), 132);
    EXPECT_FALSE(zoWFT::fromCompactMesh(*strut)->needsRepair());
    // Seen from above, the strut is 5 long and 1 wide with a half circle of radius 0.5 at each
    // end, an area of 5 + 0.25 * pi. At a thickness of 0.05 that is about 0.289. The tolerance is
    // wider here because the round ends are polygons.
    EXPECT_NEAR(volumeOf(*strut), 0.05 * (5 + 0.25 * kPi), 5e-4);
}

// Level rings would leave a level rod a wall of no thickness, which slices to nothing.
TEST(TreeMesher, ARodIsSolidAcrossAtAnySlope)
{
    constexpr double kRadius = 0.5, kLength = 4;
    for (double degrees : {0.0, 20.0, 40.0, 45.0, 70.0, 90.0}) {
        const double slope = toRadians(degrees);
        const auto rod = meshOf({{Type::Open, {0, 0, kLength * std::sin(slope)}, kRadius},
                                 {Type::Open, {kLength * std::cos(slope), 0, 0}, kRadius}});
        const Vector across(std::sin(slope), 0, std::cos(slope)); // square to it, in its plane
        double low = 0, high = 0;
        for (const Point vertex : rod->getVertices()) {
            low = std::min(low, dot(Vector(vertex), across));
            high = std::max(high, dot(Vector(vertex), across));
        }
        EXPECT_GT(high - low, 0.7 * 2 * kRadius) << degrees;
        if (degrees < 45) {
            // With upright rings the volume is the ring area times the horizontal run. At 0
            // degrees that is 3.0615 * 0.25 * 4, about 3.061, and at 40 degrees about 2.345.
            EXPECT_NEAR(volumeOf(*rod), kRingArea * kRadius * kRadius * kLength * std::cos(slope),
                        1e-4)
                << degrees;
        }
    }
}

TEST(TreeMesher, ALowTipIsAConeThatResinPrintersUndercut)
{
    const std::vector<End> cone{{Type::Tip, {0, 0, 0.6}, 0.1}, {Type::Ground, {}, 9}};
    // The cone widens by 22.5 degrees on each side, by about 0.249 over its height of 0.6. The
    // ground end's own radius of 9 has no part in the result.
    const double widening = 0.6 * std::tan(kPi / 8);
    EXPECT_NEAR(radiusAt(*meshOf(cone), 0), 0.1 + widening, 1e-5);
    EXPECT_NEAR(radiusAt(*meshOf(cone, trees::mesher({{"raft_enabled", true}}, "DLP")), 0),
                0.1 + widening, 1e-5);

    const TreeMesher resin = trees::mesher({}, "DLP");
    // Without a raft the resin foot is narrower: 0.1 + 0.1726 - 0.13, about 0.143.
    EXPECT_NEAR(radiusAt(*meshOf(cone, resin), 0), 0.1 + widening * 25 / 36 - 0.13, 1e-5);
    const std::vector<End> thin{
        {Type::Tip, {0, 0, 7}, 0.1}, {Type::Open, {0, 0, 6}, 0.1}, {Type::Ground, {}, 0.1}};
    // Taking 0.13 from a radius of 0.1 would go below zero, so the foot must end in a point on the
    // axis. The result 0 also proves that there are vertices at z = 0, since radiusAt() would
    // otherwise give -1.
    EXPECT_EQ(radiusAt(*meshOf(thin, resin), 0), 0);
}

TEST(TreeMesher, WorksInThePrintersCoordinates)
{
    // Turns the graph's y axis upright, at twice the size.
    const AffineMatrix placement = AffineMatrix().rotateX(kPi / 2).scale(2);
    const TreeMesher mesher =
        trees::mesher({{"support_tip_penetration_distance", -0.2}}, "FDM", placement);
    const End tip{Type::Tip, {0, 2, 0}, 0.1}, base{Type::Open, {0, 1, 0}, 0.4};
    // The chain must come out the same whichever end is listed first.
    for (const auto& ends : {std::vector{tip, base}, std::vector{base, tip}}) {
        const auto mesh = meshOf(ends, mesher);
        // The mesh comes back in the graph's coordinates, so it is placed before it is measured.
        for (hyGeom::MeshVertex& vertex : mesh->getVertices())
            vertex = PointFlt(vertex * placement);
        // The tip at y = 2 lands at z = 4, and the negative penetration carries it 0.2 further.
        // Neither that distance nor the radii are doubled by the placement.
        EXPECT_NEAR(radiusAt(*mesh, 4.2), 0.1, 1e-5);
        EXPECT_NEAR(radiusAt(*mesh, 2), 0.4, 1e-5);
    }

    SupportNode a, b;
    a.point = tip.point;
    b.point = base.point;
    b.radius = 0.4;
    float low = 0, high = 0;
    // The heights are the placed ones, 2 and 4, without the extra 0.2 at the tip. The radius of
    // 0.4 is not scaled either: 0.3 from the axis hits, while 0.5 misses, though it would hit at a
    // radius of 0.8.
    EXPECT_TRUE(mesher.query(a, b)->intersect({0.3, 0}, low, high));
    EXPECT_EQ(std::pair(low, high), std::pair(2.0f, 4.0f));
    EXPECT_FALSE(mesher.query(a, b)->intersect({0.5, 0}, low, high));
}

TEST(TreeMesher, IdleFeetAndArcsWithoutLengthMakeNothing)
{
    // Where there is nothing to build, the result is a null reference and not an empty mesh.
    EXPECT_FALSE(meshOf({}));
    EXPECT_FALSE(meshOf({{Type::Open, {0, 0, 1}, 1}, {Type::Ground, {}, 1}}));
    EXPECT_FALSE(meshOf({{Type::Open, {0, 0, 1}, 1}, {Type::Object, {}, 1}}));
    EXPECT_FALSE(meshOf({{Type::Tip, {0, 0, 1}, 1}, {Type::Open, {0, 0, 1}, 1}}));
}
