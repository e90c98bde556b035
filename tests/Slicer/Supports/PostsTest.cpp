/*
 * Checks how support posts are seeded below samples, grown together, rescued when stuck, braced
 * with struts and straightened afterwards. A Bench holds a model with the structures that these
 * stages need, so a test can run the whole builder or a single stage on a graph sketched by hand.
 * Graphs live in the model's coordinates, and heights and the plate are judged after the placement
 * has been applied. Whole runs are checked by inspect against the mesh itself, while single stages
 * are compared as side views, lines of x and z in which T, G and O mark a tip, a foot on the plate
 * and a foot on the model.
 */
#include "GraphSketch.h"
#include "Slicer/Supports/Posts/AdjustGraph.h"
#include "Slicer/Supports/Posts/BuildSupportStructureGraph.h"
#include "Slicer/Supports/Posts/Growth.h"
#include "Slicer/Supports/Posts/Recovery.h"
#include "Slicer/Supports/Posts/Struts.h"
#include "Support/CompactMeshes.h"
#include "Support/Meshes.h"
#include "Weft/Measures.h"

#include <gtest/gtest.h>

using namespace hyLinear;
using namespace sketch;
using namespace zoSLC;
using meshes::MeshRef;
using NodeType = Graph::NodeType;

namespace {

// Turned about a slanted axis and scaled, so that a mix-up of model and printer coordinates, or of
// their lengths, changes the result.
const AffineMatrix kSkewPlacement =
    AffineMatrix().translate(3, -2, 1).rotate(0.7, Normal(1, 2, 3)).scale(2.5);

// A model, given as it stands on the printer, with all that the builder needs of it.
struct Bench {
    explicit Bench(const MeshRef& placed = meshes::moved(meshes::cube(), 50, 0, 0),
                   const AffineMatrix& transform = {})
        : placement(transform), mesh(meshes::transformed(placed, transform.inverse()))
    {}

    std::vector<zoWFT::Coord> undersides(double spacing) const
    {
        return model.sampleFacing(-Normal::unitZ, kPi / 4, spacing);
    }

    void build(const std::vector<zoWFT::Coord>& samples, Graph& graph)
    {
        BuildSupportStructureGraph(mesh.get(), placement, partition, &normals, field.get(), octree,
                                   ground, samples, progress)(graph, controls);
    }

    const AffineMatrix placement;
    const MeshRef mesh;
    const zoWFT::Partition partition{mesh};
    const std::vector<NormalFlt> normals = zoWFT::triangleNormals(mesh.get());
    const hy::Reference<hyGeom::Octree> octree = hy::make<hyGeom::Octree>(mesh->getPosition3f());
    const hy::Reference<ZField> field =
        createZField(mesh.get(), &partition, mesh->getBoundingBox(), placement, 0.02);
    const ParamPlane ground{Point::origin, Vector::unitX, Vector::unitY};
    const PlacedModel model{*mesh, placement, partition, normals, octree};
    SupportStructureControls controls{0.2, 0.3, 0.04, 0.2, 0.25, 0.1, kPi / 4, 0.02, 0, true};
    const PostSite site{model, *field, ground, controls};
    hyUtil::Progress progress;
};

// Where the post below a tip ends.
Graph::Node lowestBelow(const Graph& graph, Graph::Node node)
{
    // Follows the first arc down that is not a strut, so at a fork only one branch is looked at. A
    // node without such an arc is its own end, which is how a post that hangs in the air shows up
    // as Open.
    for (Graph::Digraph::OutArcIt arc(graph.graph(), node); arc != lemon::INVALID; ++arc) {
        if (graph.type(arc) != Graph::EdgeType::HStrut)
            return lowestBelow(graph, graph.edgeTargetNode(arc));
    }
    return node;
}

// Checks every rod against the mesh itself, and counts the tips by the type of their post's end.
std::map<NodeType, size_t> inspect(const Bench& bench, const Graph& graph)
{
    const zoWFT::IntersectWithRay rays(bench.mesh.get(), bench.partition);
    std::vector<std::pair<Point, Point>> rods;
    graph.paths(rods);
    for (const auto& [upper, lower] : rods) {
        // The last hundredth of the rod is left out, because a rod that stands on the model ends
        // on the very surface it is tested against.
        EXPECT_TRUE(rays.intersectAll(ParamLine(upper, lerp(upper, lower, 0.99))).empty());
        EXPECT_GE((upper * bench.placement).z, (lower * bench.placement).z - 1e-9);
    }
    for (Graph::Node foot : graph.nodesOfType(NodeType::Ground))
        EXPECT_NEAR((graph.point(foot) * bench.placement).z, 0, 1e-9);

    // A type that no tip ends on gets no entry, so comparing the whole map also proves that there
    // are no other ends.
    std::map<NodeType, size_t> ends;
    for (Graph::Node tip : graph.nodesOfType(NodeType::Tip))
        ++ends[graph.type(lowestBelow(graph, tip))];
    return ends;
}

} // namespace

TEST(Posts, EveryTipReachesThePlateAroundTheModelHoweverItIsPlaced)
{
    const MeshRef model = meshes::joined({meshes::moved(meshes::sphere(1.2, 24), 0, 0, 4.5),
                                          meshes::moved(meshes::torus(0.8, 0.3, 16), 0.5, 0, 1)});
    for (const AffineMatrix& placement : {AffineMatrix(), kSkewPlacement}) {
        Bench bench(model, placement);
        bench.controls.strutSpacing = 0.5;
        // With feet on the model forbidden, posts that start above the torus have to find their
        // way around it.
        bench.controls.supportOnModel = false;
        const std::vector<zoWFT::Coord> samples = bench.undersides(0.25);
        ASSERT_GT(samples.size(), 40u);
        Graph graph, again;
        bench.build(samples, graph);
        // The count is that of the samples, so a sample that was dropped fails the test just as a
        // post that ends elsewhere does.
        EXPECT_EQ(inspect(bench, graph), (std::map{std::pair(NodeType::Ground, samples.size())}));

        std::vector<std::pair<Point, Point>> first, second;
        // The same samples must give exactly the same rods in the same order, compared without a
        // tolerance.
        bench.build(samples, again);
        graph.paths(first);
        again.paths(second);
        EXPECT_TRUE(first == second);

        adjustGraph(graph, bench.controls, *bench.mesh, bench.partition, placement, *bench.field);
        // Straightening may move rods, but not into the model, nor may it cost a tip its foot on
        // the plate.
        EXPECT_EQ(inspect(bench, graph), (std::map{std::pair(NodeType::Ground, samples.size())}));
    }
}

TEST(Posts, OverAWideFloorTheyStandOnTheModelOrNotAtAll)
{
    // The floor reaches 3.5 beyond the upper box, whose underside is only 1.5 above it. A post
    // would have to lean far over to get past the edge, so the model is the only place left to
    // stand.
    Bench bench(meshes::joined(
        {meshes::box({-4, -4, 0}, {4, 4, 0.5}), meshes::box({-0.5, -0.5, 2}, {0.5, 0.5, 3})}));
    const std::vector<zoWFT::Coord> samples = bench.undersides(0.3);
    Graph allowed, forbidden;
    bench.build(samples, allowed);
    const size_t tips = allowed.nodesOfType(NodeType::Tip).size();
    EXPECT_GT(tips, 4u);
    EXPECT_EQ(inspect(bench, allowed), (std::map{std::pair(NodeType::Object, tips)}));
    // Fewer feet than tips means that posts have merged on the way down.
    EXPECT_LT(allowed.nodesOfType(NodeType::Object).size(), tips);

    bench.controls.supportOnModel = false;
    bench.build(samples, forbidden);
    EXPECT_EQ(forbidden.arcCount(), 0u);
}

TEST(Posts, ASampleIsSeededByTheRoomBelowIt)
{
    const auto lifted = [](double height) { return meshes::moved(meshes::cube(3), 0, 0, height); };
    // Closer to the floor below than a foot is high.
    const MeshRef overFloor = meshes::joined({meshes::box({-4, -4, 0}, {4, 4, 1}), lifted(1.1)});
    // Only the seeding runs, not the growth. A sample close to the plate or to a floor gets its
    // foot at once, one with room below ends in an Open node to be grown from, and one under the
    // plate gets no tip at all, hence nullopt.
    const std::tuple<const char*, MeshRef, bool, std::optional<NodeType>> cases[] = {
        {"under the plate", lifted(-2), true, std::nullopt},
        {"all but on the plate", lifted(0.09), true, NodeType::Ground},
        {"a low face", lifted(0.15), false, NodeType::Ground},
        {"a low vertex", lifted(0.15), true, NodeType::Ground},
        {"a high face", lifted(1), false, NodeType::Open},
        {"just over a floor", overFloor, false, NodeType::Object},
    };
    for (const auto& [name, mesh, onVertex, expected] : cases) {
        const Bench bench(mesh);
        const zoWFT::FaceID bottom = bench.undersides(1).front().face;
        Graph graph;
        PostGraph posts(graph, bench.controls.postRadius);
        // Weights of 1, 0, 0 put the sample on a corner of the triangle, and 0.3, 0.3, 0.4 inside
        // it.
        seedPosts(bench.site,
                  {onVertex ? zoWFT::Coord(bottom, 1, 0, 0) : zoWFT::Coord(bottom, 0.3, 0.3, 0.4)},
                  posts);

        std::optional<NodeType> below;
        for (Graph::Node tip : graph.nodesOfType(NodeType::Tip))
            below = graph.type(lowestBelow(graph, tip));
        EXPECT_EQ(below, expected) << name;
    }
}

TEST(Posts, ARunReportsItsStagesAndRefusesRadiiThatNeverEnd)
{
    Bench bench(meshes::moved(meshes::cube(), 0, 0, 1));
    std::vector<std::string> captions;
    const auto connection = bench.progress.getSigCaption().addCallback(
        [&](hyUtil::Progress& progress) { captions.push_back(progress.getCaption()); });
    Graph graph;
    // A run without samples must announce no stage: the captions compared at the end are those of
    // one full run only.
    bench.build({}, graph);
    for (double* radius : {&bench.controls.postRadius, &bench.controls.baseRadius}) {
        // A radius is put back to 0.1 before the next one is spoilt, so each is refused on its own
        // account. The refusal has to come before anything is added to the graph or announced.
        for (double wrong : {0.0, -1.0, HUGE_VAL, std::nan("")}) {
            *radius = wrong;
            EXPECT_THROW(bench.build(bench.undersides(0.5), graph), std::invalid_argument);
        }
        *radius = 0.1;
    }
    EXPECT_EQ(graph.nodeCount(), 0u);

    bench.build(bench.undersides(0.5), graph);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Initializing Graph", "Building Graph", "Purge Graph"}));
    EXPECT_EQ(bench.progress.get(), 1);
}

TEST(Posts, NeighboursMergeAtTheFullTiltAndRunToTheNearestBase)
{
    Bench bench;
    bench.controls.postRadius = 1;
    Graph graph;
    PostGraph posts(graph, 1);
    // At 45 degrees the two meet where 10 - d = 9 - (4 - d), so d = 2.5 and the point is (2.5,
    // 7.5). The base at x = 2.5 is straight below, the other one 3 to the side. The remaining drop
    // of 5 is split into three equal steps of 1.67.
    const Seeds seeds{{posts.addPostNode({0, 0, 10}), posts.addPostNode({4, 0, 9})},
                      {posts.addPostNode({-0.5, 0, 2.5}), posts.addPostNode({2.5, 0, 2.5})}};
    // An empty result means that no end got stuck.
    EXPECT_TRUE(growPosts(bench.site, seeds, posts).empty());
    EXPECT_EQ(sideView(graph), (Lines{"0,10 2.5,7.5", "4,9 2.5,7.5", "2.5,7.5 2.5,5.83",
                                      "2.5,5.83 2.5,4.17", "2.5,4.17 2.5,2.5"}));
}

TEST(Posts, ConeSearchesAgreeWithAScanOfTheGraph)
{
    Graph graph;
    PostGraph posts(graph, 0.02);
    const std::vector<Point> points = compact::randomPoints<Point>(600);
    for (size_t i = 0; i < points.size(); ++i) {
        // Every fifth node is a tip, which the searches must pass over. The one after it is moved
        // once it has been added, so a search that still looked in its old place would miss it.
        NodePlus node = posts.addNode(points[i], 1, i % 5 ? NodeType::Open : NodeType::Tip);
        if (i % 5 == 1)
            posts.move(node, node.point + Vector(0.1, 0, -0.1));
    }
    for (size_t i = 0; i < 40; ++i) {
        const DownwardCone cone{points[i], toRadians(10 + 2 * i), 0.9};
        std::vector<Point> inside, found;
        std::map<double, Point> byDistance;
        for (Graph::Node node : graph.nodesOfType(NodeType::Open)) {
            const Vector offset = graph.point(node) - cone.apex;
            // The test for z comes first, so an offset of zero length, for which no angle exists,
            // never reaches angleBetween.
            if (offset.z < 0 && angleBetween(offset, -Vector::unitZ) < cone.halfAngle &&
                offset.length() <= cone.reach) {
                inside.push_back(graph.point(node));
                byDistance[manhattanDistance(inside.back(), cone.apex)] = inside.back();
            }
        }
        for (const NodePlus& node : posts.nodesIn(cone))
            found.push_back(node.point);
        EXPECT_TRUE(found == inside);
        // The nearest node is chosen by Manhattan distance, and that distance has to stay below
        // the reach as well. A node at an offset of (0.5, 0, -0.6) is 0.78 away and inside a wide
        // enough cone of reach 0.9, yet its 1.1 in Manhattan terms leaves nearestIn without an
        // answer.
        const bool seesOne = !byDistance.empty() && byDistance.begin()->first < cone.reach;
        EXPECT_TRUE(posts.nearestIn(cone) ==
                    (seesOne ? std::optional(byDistance.begin()->second) : std::nullopt));
    }
}

TEST(Posts, AStuckEndJoinsAPostOrThePlateOrIsTakenAway)
{
    // The end `e` is stuck. The other post stands at x = 0.3, with its top at a given height.
    const MeshRef floor = meshes::box({-5, -5, 1}, {5, 5, 2});
    const MeshRef elsewhere = meshes::moved(floor, 50, 0, 0);
    // With "Ta ae" the post keeps its upper part and goes on from e, or from a if the other post's
    // top is above e. If nothing can carry it, the whole post goes, tip included. With "Te" the
    // stuck end is the tip's own first step, and it may be moved: from (0, 6) to (-2, 6), which is
    // 2 aside over a drop of 2, or 45 degrees.
    const std::tuple<const char*, MeshRef, const char*, double, Lines> cases[] = {
        {"in the third cone", elsewhere, "Ta ae", 3.5, {"T0,8 0,7", "0,7 0,6", "0,6 0.3,3.5"}},
        {"beyond the cones", elsewhere, "Ta ae", 2.5, {"T0,8 0,7", "0,7 0,6", "0,6 G0,0"}},
        {"over a floor", floor, "Ta ae", 0.5, {}},
        {"carried higher up", floor, "Ta ae", 6.5, {"T0,8 0,7", "0,7 0.3,6.5"}},
        {"an aborted tip's step, which leads nowhere", floor, "Te", 0.5, {}},
        {"an aborted tip's step, which goes on down",
         elsewhere,
         "Te",
         3.5,
         {"T0,8 -2,6", "-2,6 -2,5.8", "-2,5.8 G-2,0"}},
    };
    for (const auto& [name, model, arcs, otherTop, expected] : cases) {
        Bench bench(model);
        bench.controls.supportOnModel = false;
        Sketch stuck(arcs + std::string(" pH"), {{'T', {0, 0, 8}},
                                                 {'a', {0, 0, 7}},
                                                 {'e', {0, 0, 6}},
                                                 {'p', {0.3, 0, otherTop}},
                                                 {'H', {0.3, 0, 0}}});
        PostGraph posts(stuck.graph, bench.controls.postRadius);
        recoverPosts(bench.site, {{stuck.node['e'], {0, 0, 6}}}, 8, posts);
        // The other post's own rod is removed before the comparison, so the lines show only what
        // became of the stuck one.
        stuck.graph.eraseArc(stuck.arc["pH"]);
        EXPECT_EQ(sideView(stuck.graph), expected) << name;
    }

    // A foot on the model is no carrier, even in the cones: a rod to it would lean onto the model.
    Bench bench(elsewhere);
    bench.controls.supportOnModel = false;
    // The foot O is where the top of the other post was in the case of the third cone, and there
    // it was joined.
    Sketch stuck("Ta ae pO", {{'T', {0, 0, 8}},
                              {'a', {0, 0, 7}},
                              {'e', {0, 0, 6}},
                              {'p', {0.3, 0, 7.5}},
                              {'O', {0.3, 0, 3.5}}});
    PostGraph posts(stuck.graph, bench.controls.postRadius);
    recoverPosts(bench.site, {{stuck.node['e'], {0, 0, 6}}}, 8, posts);
    stuck.graph.eraseArc(stuck.arc["pO"]);
    EXPECT_EQ(sideView(stuck.graph), (Lines{"T0,8 0,7", "0,7 0,6", "0,6 G0,0"}));
}

TEST(Posts, AnAbortedTipLeansAwayFromTheWallAndFindsAPost)
{
    // The wall fills the side of negative x from 0.05 away, so the open direction is +x.
    const Bench bench(meshes::box({-1, 0, 5.7}, {-0.05, 1, 9}));
    Sketch stuck("Te pH", {{'T', {0, 0, 6}}, {'e', {0, 0, 5.7}}, {'p', {0.3, 0, 5}}});
    PostGraph posts(stuck.graph, bench.controls.postRadius);
    recoverPosts(bench.site, {{stuck.node['e'], {0, 0, 5.7}}}, 6, posts);
    // The step drops by 0.3 and so goes 0.3 aside at 45 degrees, which puts its end right above
    // the post at x = 0.3.
    EXPECT_TRUE(equivalent(stuck.graph.point(stuck.node['e']), Point(0.3, 0, 5.7)));
    EXPECT_TRUE(lowestBelow(stuck.graph, stuck.node['T']) == stuck.node['H']);
}

TEST(Struts, TheyClimbAPostAndEndOnTheNearestRodInTheOpen)
{
    // A wall hides the rod at x = -1 from the height of 7, and the one at 0.2 is too near.
    Bench bench(meshes::box({-0.6, -1, 6}, {-0.4, 1, 8}));
    bench.controls.strutSpacing = 3;
    Graph graph;
    Graph::Node lower = graph.addGroundNode({}, 1);
    for (int z = 1; z <= 9; ++z) {
        const Graph::Node upper =
            graph.addNode({0, 0, z}, 1, z < 9 ? NodeType::Open : NodeType::Tip);
        // The exchange hands over the old lower node and stores the upper one for the next round,
        // so the arcs form one post from the tip at 9 to the plate.
        graph.addEdge(upper, std::exchange(lower, upper));
    }
    for (double x : {0.2, -1.0, 2.0})
        graph.addEdge(graph.addTipNode({x, 0, 9}, 1), graph.addGroundNode({x, 0, 0}, 1));
    // Its upper end is not a tip. At 0.5 it would be nearer than the rods at -1 and 2, so a strut
    // to it would show that it was wrongly taken for a post.
    graph.addEdge(graph.addNode({0.5, 0, 9}, 1), graph.addGroundNode({0.5, 0, 0}, 1)); // unused

    Lines expected = sideView(graph);
    // Struts are written with a dash between their ends, so "0,4--1,4" runs from x = 0 to x = -1.
    // The spacing of 3 takes them from 0.5 past 3.5 to the node at 4, then to 7, and 10 would be
    // above the tip. At 7 the wall stands before the rod at -1, so the strut goes to the one at 2.
    expected.insert({"0,0.5--1,0.5", "0,4--1,4", "0,7-2,7"});
    generateHorizontalStruts(graph, bench.controls, *bench.field);
    EXPECT_EQ(sideView(graph), expected);
}

TEST(Refitting, ASlantedStrandTakesTheStraightestWayThatTheModelLeaves)
{
    const MeshRef block = meshes::box({-0.5, -1, 1}, {0.5, 1, 2});
    const MeshRef elsewhere = meshes::moved(block, 50, 0, 0);
    const Lines slanted{"T0,7 0,6", "0,6 1,4", "1,4 G2,0"};
    // The rod below the tip stays as it is, and the strand under it is replaced by an upright one
    // with a base of 0.2 if it can be. Over the block it either bends once at 45 degrees, from (0,
    // 6) to (2, 4), to stand above its old foot, or ends on the block at 2 with a base up to 2.3.
    // A single rod is left alone, and a fork ends a strand: in that case only the part from b by c
    // to H is refitted.
    const std::tuple<const char*, MeshRef, const char*, Lines> cases[] = {
        {"free", elsewhere, "Ta ab bG", {"T0,7 0,6", "0,6 0,0.2", "0,0.2 G0,0"}},
        {"off the model", elsewhere, "Ta ab bO", {"T0,7 0,6", "0,6 0,0.2", "0,0.2 G0,0"}},
        {"dogleg", block, "Ta ab bG", {"T0,7 0,6", "0,6 2,4", "2,4 2,0.2", "2,0.2 G2,0"}},
        {"onto the model", block, "Ta ab bO", {"T0,7 0,6", "0,6 0,2.3", "0,2.3 O0,2"}},
        {"no way", meshes::box({-3, -1, 1}, {3, 1, 2}), "Ta ab bG", slanted},
        {"too short", elsewhere, "Ta aG", {"T0,7 0,6", "0,6 G2,0"}},
        {"under a fork",
         elsewhere,
         "Ta ab bG bc cH",
         {"T0,7 0,6", "0,6 1,4", "1,4 G2,0", "1,4 1,0.2", "1,0.2 G1,0"}},
        {"lower than a base", elsewhere, "Tl lm mG", {"T0,7 0,0.15", "0,0.15 G0,0"}},
    };
    std::map<char, Point> points{{'T', {0, 0, 7}},  {'a', {0, 0, 6}},    {'b', {1, 0, 4}},
                                 {'c', {-1, 0, 2}}, {'l', {0, 0, 0.15}}, {'m', {1, 0, 0.1}},
                                 {'G', {2, 0, 0}},  {'H', {-2, 0, 0}},   {'O', {2, 0, 2}}};
    const AffineMatrix placement = AffineMatrix().translate(3, -2, 1).rotateX(kPi / 2).scale(2.5);
    for (auto& [name, point] : points)
        point = point * placement.inverse();
    for (const auto& [name, model, arcs, expected] : cases) {
        const Bench bench(model, placement);
        Sketch post(arcs, points);
        adjustGraph(post.graph, bench.controls, *bench.mesh, bench.partition, placement,
                    *bench.field);
        EXPECT_EQ(sideView(post.graph, placement), expected) << name;
    }

    // A strut makes no fork: the strand is refitted and takes the strut with it.
    const Bench bench(elsewhere, placement);
    Sketch braced("Ta ab bG bc cH", points);
    braced.graph.edgeData(braced.arc["bc"])->type = Graph::EdgeType::HStrut;
    adjustGraph(braced.graph, bench.controls, *bench.mesh, bench.partition, placement,
                *bench.field);
    // The rod from c to H remains although the strut that led to c is gone.
    EXPECT_EQ(sideView(braced.graph, placement),
              (Lines{"T0,7 0,6", "0,6 0,0.2", "0,0.2 G0,0", "-1,2 G-2,0"}));
}
