/*
 * Tests how support points become rods that go down to the plate, to the model or to a bridge, and
 * how rods become meshes. Planner keeps one GenerateScaffold for a model; plan() runs it, checks
 * that the rods start at given points and go downward, and returns the heights of their lower
 * ends, by which the tests tell posts from hangers. The rods and the printed text stay in Planner
 * until the next plan(). The BridgeMesher test works apart from this, on graphs of a single arc.
 */
#include "GraphSketch.h"
#include "Slicer/Supports/Meshing/BridgeMesher.h"
#include "Slicer/Supports/Scaffold/GenerateScaffold.h"
#include "Support/CompactMeshes.h"
#include "Support/Meshes.h"

#include <gtest/gtest.h>

#include <random>

using namespace hyLinear;
using namespace sketch;
using namespace zoSLC;

namespace {

using Segments = std::vector<GenerateScaffold::Segment>;
using Heights = std::multiset<float>;

// High enough for a bridge: its hangers are 1.5 long, so they end at 8.5.
const std::vector<PointFlt> kRow{{0, 0, 10}, {0, 1, 10}, {0, 2, 10}};

// A rod's top is the point that it carries.
constexpr double kAtItsPoint = 0.01; // cm

std::string text(const Point& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
           std::to_string(point.z) + ")";
}

bool isNearOneOf(const Point& point, const std::vector<Point>& points)
{
    return std::any_of(points.begin(), points.end(),
                       [&](const Point& other) { return distance(point, other) <= kAtItsPoint; });
}

// Whether the segment passes through the inside of the box, which it may touch.
bool entersBox(const GenerateScaffold::Segment& rod, const Range3d& box)
{
    // Clips the rod, as from + t * run with t from 0 to 1, against the pair of planes of each
    // axis. A rod from (0, 0, 4) to (0, 0, 2) meets the top of a box at the height 3 at about t =
    // 0.5 and would leave its bottom at 0 at t = 2, so the part from 0.5 to 1 is inside.
    const auto& [from, to] = rod;
    double enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const double start = from[axis], run = to[axis] - start;
        // Shrinks the box a little, so that rods which start or end on a face, or run along it, do
        // not count as entering.
        const double low = box.min[axis] + 1e-4, high = box.max[axis] - 1e-4;
        // A rod parallel to these planes would divide by zero. It either misses the box whatever
        // the other axes say, or this axis sets no limit.
        if (std::abs(run) < 1e-12) {
            if (start <= low || start >= high)
                return false;
            continue;
        }
        const double t0 = (low - start) / run, t1 = (high - start) / run;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    return enter < leave;
}

struct Planner {
    explicit Planner(const meshes::MeshRef& model = meshes::moved(meshes::cube(), 50, 0, 0))
        : generate(*model, hy::make<zoWFT::Partition>(model), 0.01f,
                   Plane(Point::origin, Normal::unitZ))
    {}

    // How far down the rods reach. Each starts at its point.
    Heights plan(const std::vector<PointFlt>& points, const Segments& segments = {})
    {
        // The generator prints its progress. GoogleTest allows one capture of stdout at a time, so
        // the capture has to be ended before the next plan().
        testing::internal::CaptureStdout();
        generate(points, segments, rods);
        printed = testing::internal::GetCapturedStdout();
        std::vector<Point> tops(points.begin(), points.end());
        // Both ends of a segment are allowed as tops, as a hanger may start from a segment too.
        for (const auto& [first, second] : segments)
            tops.insert(tops.end(), {first, second});
        Heights heights;
        for (const auto& [upper, lower] : rods) {
            EXPECT_TRUE(isNearOneOf(upper, tops)) << text(upper);
            EXPECT_GT(upper.z - lower.z, 0);
            // Rounding to hundredths lets the heights be compared exactly with literals. The
            // multiset drops the order of the rods but keeps how many end at a height.
            heights.insert(std::round(lower.z * 100) / 100);
        }
        return heights;
    }

    GenerateScaffold generate;
    Segments rods;
    std::string printed;
};

} // namespace

TEST(Scaffold, ThreePointsInARowHangFromABridgeAndOthersGetPosts)
{
    Planner planner;
    // Two points in a row get posts to the plate, the point at z = 0 gets nothing, and the one
    // over the cube gets a post that ends on the cube's top at 1.
    EXPECT_EQ(planner.plan({{0, 0, 10}, {0, 1, 10}, {9, 9, 0}, {50, 0, 4}}), (Heights{0, 0, 1}));
    // The third point is in line but too far off for a bridge.
    EXPECT_EQ(planner.plan({{0, 0, 10}, {0, 1, 10}, {0, 9, 10}}), (Heights{0, 0, 0}));
    // The same row as kRow, but so low that it gets posts.
    EXPECT_EQ(planner.plan({{0, 0, 2}, {0, 1, 2}, {0, 2, 2}}), (Heights{0, 0, 0}));
    EXPECT_EQ(planner.plan(kRow), (Heights{8.5, 8.5, 8.5}));

    // The second row hangs from a bridge of its own at 7 - 1.5 = 5.5, and the lone point gets a
    // post.
    std::vector<PointFlt> twoRows = kRow;
    twoRows.insert(twoRows.end(), {{20, 20, 7}, {21, 20, 7}, {22, 20, 7}, {-20, 7, 3}});
    EXPECT_EQ(planner.plan(twoRows), (Heights{0, 5.5, 5.5, 5.5, 8.5, 8.5, 8.5}));

    EXPECT_EQ(planner.plan({}), Heights{});
    // rfind gives the last match, so 0 means that the output begins with this text and does not
    // repeat it. The sweep directions are 30 degrees apart, from 0 to 90.
    EXPECT_EQ(planner.printed.rfind("Sweep dir: 1.000000 0.000000 0.000000 \n"
                                    "Sweep dir: 0.866025 0.500000 0.000000 \n"
                                    "Sweep dir: 0.500000 0.866025 0.000000 \n"
                                    "Sweep dir: 0.000000 1.000000 0.000000 \n"
                                    "Anchor support points <0(0)> in <"),
              0u);
}

// Points near a line over a pillar and a beam; the best bridge of a row often lies in a turned
// sweep, beside the points that it carries.
TEST(Scaffold, RodsOfRandomRowsStartAtTheirPointsAndStayOutOfTheModel)
{
    const Range3d pillar({-1, -1, 0}, {1, 1, 3}), beam({-4, -0.5, 2}, {4, 0.5, 2.4});
    Planner planner(
        meshes::joined({meshes::box(pillar.min, pillar.max), meshes::box(beam.min, beam.max)}));
    // The fixed seed makes each run of the test use the same rows.
    std::mt19937 random(7);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int leaning = 0; // hangers from points beside their beams
    for (int row = 0; row < 300; ++row) {
        // A point is at least at 3.25 - 0.2 = 3.05, above the pillar's top at 3, so no rod has to
        // start inside the model.
        const Point start(uniform(-2.5, 2.5), uniform(-2.5, 2.5), uniform(3.25, 4.2));
        const double angle = uniform(0, kPi);
        const Vector along(std::cos(angle), std::sin(angle), 0), aside(-along.y, along.x, 0);
        std::vector<PointFlt> points;
        for (int i = 0; i < 5; ++i) {
            // The points are 0.5 apart along the row and stray up to 0.6 to its side.
            points.emplace_back(start + 0.5 * i * along + uniform(-0.6, 0.6) * aside +
                                Vector(0, 0, uniform(-0.2, 0.2)));
        }
        planner.plan(points);
        for (const GenerateScaffold::Segment& rod : planner.rods) {
            // Adds one for a rod whose ends differ as seen from above.
            leaning += !equivalent(Point2(rod.first), Point2(rod.second), 1e-6);
            EXPECT_FALSE(entersBox(rod, pillar) || entersBox(rod, beam))
                << row << ": " << text(rod.first) << " to " << text(rod.second);
        }
    }
    // Guards the test itself: if almost all rods were plumb, the checks above would say little
    // about leaning hangers.
    EXPECT_GT(leaning, 500);
}

TEST(Scaffold, ASegmentSupportsABridgeOnceAndCannotMakeOneAlone)
{
    const auto standingAt = [](double y) { return std::pair(Point(0, y, 0), Point(0, y, 10)); };
    Planner planner;
    // The segments stand where the points of kRow are, so the places would suit a bridge; what
    // lacks is a point.
    EXPECT_EQ(planner.plan({}, {standingAt(0), standingAt(1), standingAt(2)}), Heights{});
    EXPECT_EQ(planner.plan({kRow[0]}, {standingAt(1)}), Heights{0});
    // Two segments and one point give three hangers, one for each, so a segment is not counted
    // once per end.
    EXPECT_EQ(planner.plan({kRow[0]}, {standingAt(1), standingAt(2)}), (Heights{8.5, 8.5, 8.5}));
}

TEST(Scaffold, NoBeamOrHangerPassesThroughTheModel)
{
    Planner acrossTheBeam(meshes::box({-9, 0.7, 8}, {9, 0.9, 9}));
    // The slab's top is between the points at 10 and the beam at 8.5. Hangers would pierce it, so
    // short posts end on it at 9.5.
    Planner underThePoints(meshes::box({-9, -9, 9}, {9, 9, 9.5}));
    EXPECT_EQ(underThePoints.plan(kRow), (Heights{9.5, 9.5, 9.5}));
    // This wall stands from 8 to 9 between the first two points of the row. A beam at 8.5 would
    // cross it, while posts at y = 0, 1 and 2 pass it by.
    EXPECT_EQ(acrossTheBeam.plan(kRow), (Heights{0, 0, 0}));
}

TEST(BridgeMesher, EachArcGetsAPieceOfItsOwnLengthAndABoxAroundIt)
{
    const double crossArea = 2 * 0.16 * 0.08; // of both arms, which overlap
    // Two frustums of the height 0.15 between squares of the sides 0.4 and 0.5, by h / 3 * (A +
    // sqrt(A * B) + B).
    const double footing = 0.15 * 2 * (0.4 * 0.4 + 0.4 * 0.5 + 0.5 * 0.5) / 3;
    // The lengths come from triangles of the sides 3, 4 and 5. The bridge is longer than its arc
    // by half its thickness at both ends: 5 + 2 * 0.04 = 5.08.
    const std::tuple<const char*, Point, Point, double> cases[] = {
        {"pillar", {1, 2, 4}, {1, 2, 1}, 3 * crossArea},
        {"pillar on the plate", {1, 2, 0}, {1, 2, 3}, 3 * crossArea + footing},
        {"bridge", {1, 2, 4}, {4, 6, 4}, 5.08 * 0.08 * 0.08},
        {"brace", {1, 2, 6}, {4, 2, 2}, 5 * crossArea},
    };
    const BridgeMesher mesher({}, AffineMatrix(3));
    for (const auto& [name, source, target, volume] : cases) {
        const Sketch rod("ab", {{'a', source}, {'b', target}});
        const auto mesh = mesher.constructMesh(rod.graph);
        EXPECT_NEAR(compact::volume(*mesh), volume, 1e-5) << name;

        // Three boxes to begin with, so that a size of 1 shows that the old ones are gone.
        std::vector<hyGeom::OrientedBox> boxes(3);
        mesher.constructBounds(rod.graph, boxes);
        ASSERT_EQ(boxes.size(), 1u) << name;
        const auto& [x, y, z] = boxes[0].edges;
        // The edges and the origin of the box map the unit cube onto it, so the inverse takes the
        // box to the unit cube. A mesh that then spans exactly 0 to 1 on each axis fills its box
        // without slack.
        const AffineMatrix intoBox = AffineMatrix(x, y, z, Vector(boxes[0].origin)).inverse();
        Range3d filled;
        for (const Point vertex : mesh->getVertices())
            filled.include(vertex * intoBox);
        EXPECT_TRUE(equivalent(filled.min, Point(0, 0, 0), 1e-4)) << name;
        EXPECT_TRUE(equivalent(filled.max, Point(1, 1, 1), 1e-4)) << name;
        EXPECT_TRUE(filled.contains(source * intoBox, 1e-4)) << name;
        EXPECT_TRUE(filled.contains(target * intoBox, 1e-4)) << name;
    }
    // A graph without arcs gives a null mesh.
    EXPECT_FALSE(mesher.constructMesh(Graph()));
}
