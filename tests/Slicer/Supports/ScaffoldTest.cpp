#include "GraphSketch.h"
#include "Slicer/Supports/Meshing/BridgeMesher.h"
#include "Slicer/Supports/Scaffold/GenerateScaffold.h"
#include "Support/CompactMeshes.h"
#include "Support/Meshes.h"

#include <gtest/gtest.h>

using namespace hyLinear;
using namespace sketch;
using namespace zoSLC;

namespace {

using Segments = std::vector<GenerateScaffold::Segment>;
using Heights = std::multiset<float>;

const std::vector<PointFlt> kRow{{0, 0, 10}, {0, 1, 10}, {0, 2, 10}};

struct Planner {
    explicit Planner(const meshes::MeshRef& model = meshes::moved(meshes::cube(), 50, 0, 0))
        : generate(*model, hy::make<zoWFT::Partition>(model), 0.01f,
                   Plane(Point::origin, Normal::unitZ))
    {}

    // How far down the rods reach.
    Heights plan(const std::vector<PointFlt>& points, const Segments& segments = {})
    {
        testing::internal::CaptureStdout();
        generate(points, segments, rods);
        printed = testing::internal::GetCapturedStdout();
        Heights heights;
        for (const auto& [upper, lower] : rods) {
            EXPECT_TRUE(equivalent(Point2(upper), Point2(lower), 1e-5));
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
    EXPECT_EQ(planner.plan({{0, 0, 10}, {0, 1, 10}, {9, 9, 0}, {50, 0, 4}}), (Heights{0, 0, 1}));
    EXPECT_EQ(planner.plan({{0, 0, 10}, {0, 1, 10}, {0, 9, 10}}), (Heights{0, 0, 0}));
    EXPECT_EQ(planner.plan({{0, 0, 2}, {0, 1, 2}, {0, 2, 2}}), (Heights{0, 0, 0}));
    EXPECT_EQ(planner.plan(kRow), (Heights{8.5, 8.5, 8.5}));

    std::vector<PointFlt> twoRows = kRow;
    twoRows.insert(twoRows.end(), {{20, 20, 7}, {21, 20, 7}, {22, 20, 7}, {-20, 7, 3}});
    EXPECT_EQ(planner.plan(twoRows), (Heights{0, 5.5, 5.5, 5.5, 8.5, 8.5, 8.5}));

    EXPECT_EQ(planner.plan({}), Heights{});
    EXPECT_EQ(planner.printed.rfind("Sweep dir: 1.000000 0.000000 0.000000 \n"
                                    "Sweep dir: 0.866025 0.500000 0.000000 \n"
                                    "Sweep dir: 0.500000 0.866025 0.000000 \n"
                                    "Sweep dir: 0.000000 1.000000 0.000000 \n"
                                    "Anchor support points <0(0)> in <"),
              0u);
}

TEST(Scaffold, ASegmentSupportsABridgeOnceAndCannotMakeOneAlone)
{
    const auto standingAt = [](double y) { return std::pair(Point(0, y, 0), Point(0, y, 10)); };
    Planner planner;
    EXPECT_EQ(planner.plan({}, {standingAt(0), standingAt(1), standingAt(2)}), Heights{});
    EXPECT_EQ(planner.plan({kRow[0]}, {standingAt(1)}), Heights{0});
    EXPECT_EQ(planner.plan({kRow[0]}, {standingAt(1), standingAt(2)}), (Heights{8.5, 8.5, 8.5}));
}

TEST(Scaffold, NoBeamOrHangerPassesThroughTheModel)
{
    Planner acrossTheBeam(meshes::box({-9, 0.7, 8}, {9, 0.9, 9}));
    Planner underThePoints(meshes::box({-9, -9, 9}, {9, 9, 9.5}));
    EXPECT_EQ(underThePoints.plan(kRow), (Heights{9.5, 9.5, 9.5}));
    EXPECT_EQ(acrossTheBeam.plan(kRow), (Heights{0, 0, 0}));
}

TEST(BridgeMesher, EachArcGetsAPieceOfItsOwnLengthAndABoxAroundIt)
{
    const double crossArea = 2 * 0.16 * 0.08; // of both arms, which overlap
    const double footing = 0.15 * 2 * (0.4 * 0.4 + 0.4 * 0.5 + 0.5 * 0.5) / 3;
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

        std::vector<hyGeom::OrientedBox> boxes(3);
        mesher.constructBounds(rod.graph, boxes);
        ASSERT_EQ(boxes.size(), 1u) << name;
        const auto& [x, y, z] = boxes[0].edges;
        const AffineMatrix intoBox = AffineMatrix(x, y, z, Vector(boxes[0].origin)).inverse();
        Range3d filled;
        for (const Point vertex : mesh->getVertices())
            filled.include(vertex * intoBox);
        EXPECT_TRUE(equivalent(filled.min, Point(0, 0, 0), 1e-4)) << name;
        EXPECT_TRUE(equivalent(filled.max, Point(1, 1, 1), 1e-4)) << name;
        EXPECT_TRUE(filled.contains(source * intoBox, 1e-4)) << name;
        EXPECT_TRUE(filled.contains(target * intoBox, 1e-4)) << name;
    }
    EXPECT_FALSE(mesher.constructMesh(Graph()));
}
