/*
 * Builds support trees for whole models and for hand-made cases, and checks that they stand. Site
 * prepares what a TreeBuilder takes: the placed mesh, its partition, height field and samples, and
 * an empty graph that the builder fills and the tests then read. expectSound() is the check that
 * most tests share: tips lead down to feet, rods stay out of the model, and none is too level. The
 * last tests call single steps of the builder with twigs, bases and trunks of their own, without
 * run().
 */
#include "Slicer/Supports/Tree/TreeBuilder.h"

#include "Slicer/Supports/Overhangs/DetectOverhangs.h"
#include "Slicer/Supports/Sampling/SampleOverhangs.h"
#include "Slicer/Supports/TreeSettings.h"
#include "Support/Meshes.h"
#include "Weft/Measures.h"

#include <gmock/gmock.h>

using namespace hyLinear;
using namespace zoSLC;
using namespace testing;

namespace {

using Graph = SupportStructureGraph;
using Type = SupportNode::NodeType;

// A model with all that a builder needs.
struct Site {
    explicit Site(meshes::MeshRef source, const AffineMatrix& matrix = {})
        : mesh(source), placement(matrix), range(zoWFT::placedBounds(mesh.get(), placement)),
          field(createZField(mesh.get(), &partition, mesh->getBoundingBox(), placement, 0.008))
    {
        const auto regions =
            computeSupportRegions({}, trees::settings(), mesh.get(), range, placement);
        // The sampler is needed just once, to fill samples, and so it is a temporary.
        SampleOverhangs(mesh.get(), AffineMatrixFlt(placement), range, kPi / 4)(
            {0.6}, Plane(Point::origin, Normal::unitZ), *regions, trees::mesher(), samples);
    }

    TreeBuilder builder(const char* technology = "FDM", const hyUtil::JSON::Object& changes = {})
    {
        // The builder gets the Site's own graph, so builders made from one Site build into the
        // same graph.
        return {trees::settings(changes),
                trees::printer(technology),
                *mesh,
                partition,
                placement,
                range,
                *field,
                samples,
                graph};
    }

    // The graph keeps its points in the space of the mesh. Heights and slopes mean something only
    // after the placement.
    Point world(Graph::Node node) const { return graph.point(node) * placement; }

    // Those on the plate need no support.
    size_t aloftSamples() const
    {
        return std::count_if(samples.begin(), samples.end(), [&](const zoWFT::Coord& sample) {
            return (sample.evaluate(mesh.get(), mesh->getPosition3f()) * placement).z > 0.001;
        });
    }

    std::vector<Graph::Node> nodes(Type type) const
    {
        std::vector<Graph::Node> found;
        for (Graph::Digraph::NodeIt node(graph.graph()); node != lemon::INVALID; ++node) {
            if (graph.type(node) == type)
                found.push_back(node);
        }
        return found;
    }

    // Whichever way it takes.
    bool endsOnFeet(Graph::Node node, std::set<Graph::Node>& known) const
    {
        std::vector<Graph::Arc> below;
        // Where nothing leads further down, the node has to be a foot, on the plate or on the
        // model.
        if (graph.outEdges(node, below) == 0)
            return graph.type(node) == Type::Ground || graph.type(node) == Type::Object;
        // A node met before counts as good here, since the call that met it first reports on what
        // is below it. This keeps shared trunks from being walked again for each tip, and ends the
        // walk if arcs form a loop.
        return !known.insert(node).second ||
               std::all_of(below.begin(), below.end(), [&](Graph::Arc arc) {
                   return endsOnFeet(graph.edgeTargetNode(arc), known);
               });
    }

    void expectSound() const
    {
        // Shared by all tips, so a bad foot under a trunk is reported for the first tip that
        // reaches it and not for the others.
        std::set<Graph::Node> known;
        for (Graph::Node tip : nodes(Type::Tip))
            EXPECT_TRUE(endsOnFeet(tip, known));
        for (Graph::Node ground : nodes(Type::Ground))
            EXPECT_NEAR(world(ground).z, 0, 1e-9);

        const zoWFT::IntersectWithRay rays(mesh.get(), partition);
        for (Graph::Digraph::ArcIt arc(graph.graph()); arc != lemon::INVALID; ++arc) {
            const Graph::Node top = graph.edgeSrcNode(arc), bottom = graph.edgeTargetNode(arc);
            const ParamLine rod(graph.point(top), graph.point(bottom));
            // A rod this short has no usable direction for the two checks below.
            if (rod.length() < 1e-6)
                continue;
            // The ray test is in the space of the mesh, so it takes the points as the graph has
            // them. The very ends are left out, because tips and feet touch the surface.
            EXPECT_THAT(rays.intersectAll({rod.eval(0.01), rod.eval(0.99)}), IsEmpty());
            // The slope needs placed points. A z of 0.6 in the unit vector is an angle of about 53
            // degrees from plumb.
            EXPECT_GT(Normal(world(top) - world(bottom)).z, 0.6);
        }
    }

    meshes::MeshRef mesh;
    AffineMatrix placement;
    Range3d range;
    // Declared before field, whose initializer uses it. Moving it below would hand createZField a
    // partition that is not built yet.
    zoWFT::Partition partition{mesh};
    hy::Reference<ZField> field;
    std::vector<zoWFT::Coord> samples;
    Graph graph;
};

meshes::MeshRef roof(double z)
{
    // The underside is a level square of the side 0.8 at the height z.
    return meshes::box({-0.4, -0.4, z}, {0.4, 0.4, z + 0.2});
}

TreeBuilder::Trunk trunkAt(double x, std::vector<int> tips)
{
    TreeBuilder::Trunk trunk;
    // y and z are the same for all such trunks, so that distances in the tests depend on x alone.
    trunk.position = {x, 5, 9};
    trunk.tips = std::move(tips);
    return trunk;
}

} // namespace

TEST(TreeBuilder, EveryTipStandsOnSomethingAndNoRodEntersTheModel)
{
    // The placements include uneven scaling and a mirror image, which would show up wrong handling
    // of normals or of the winding of faces.
    const std::pair<meshes::MeshRef, AffineMatrix> models[] = {
        {meshes::mushroom(), {}},
        {meshes::sphere(), AffineMatrix().translate(0, 0, 1.5)},
        {meshes::torus(), AffineMatrix().translate(2, 1, 2.4).rotateX(0.9).scale(1.5, 1.5, 2)},
        {meshes::mushroom(), AffineMatrix().translate(0, 0, 1).rotateY(1.1).scale(-1, 1, 1)}};
    for (const auto& [mesh, placement] : models) {
        for (const char* technology : {"FDM", "DLP"}) {
            SCOPED_TRACE(technology);
            Site site(mesh, placement), twin(mesh, placement);
            site.builder(technology).run();
            site.expectSound();
            // A few samples may go without a tip, where no way down is found.
            EXPECT_GT(site.nodes(Type::Tip).size(), 0.85 * site.samples.size());

            // The same input has to give the same tree to the last bit, in the same order, so the
            // paths are compared exactly.
            twin.builder(technology).run();
            std::vector<std::pair<Point, Point>> first, second;
            site.graph.paths(first);
            twin.graph.paths(second);
            EXPECT_TRUE(first == second);
        }
    }
}

TEST(TreeBuilder, ATallTrunkGetsFinsForFilamentAndThreeBracedLegsForResin)
{
    Site filament(roof(4)), resin(roof(4));
    filament.builder("FDM").run();
    EXPECT_THAT(filament.nodes(Type::Tip), SizeIs(filament.samples.size()));
    ASSERT_THAT(filament.nodes(Type::Wedge), SizeIs(1));
    // One foot is the trunk's and three belong to the fins.
    EXPECT_THAT(filament.nodes(Type::Ground), SizeIs(1 + 3));
    for (Graph::Node joint : filament.nodes(Type::Trunk))
        EXPECT_DOUBLE_EQ(filament.graph.nodeData(joint)->radius, 0.12);

    resin.builder("DLP").run();
    resin.expectSound();
    EXPECT_THAT(resin.nodes(Type::Wedge), IsEmpty());
    const auto feet = resin.nodes(Type::Ground);
    // Two trunks with three legs each. Legs on a circle of the radius 0.08 are the corners of an
    // equilateral triangle, whose side is sqrt(3) * 0.08 = 0.139.
    ASSERT_THAT(feet, SizeIs(2 * 3));
    EXPECT_NEAR(distance(resin.world(feet[0]), resin.world(feet[1])), std::sqrt(3.0) * 0.08, 1e-9);
    int braces = 0;
    for (Graph::Digraph::ArcIt arc(resin.graph.graph()); arc != lemon::INVALID; ++arc) {
        // The legs are truss arcs too, but plumb ones. Only an arc whose ends differ as seen from
        // above is a brace.
        braces += resin.graph.type(arc) == Graph::EdgeType::Truss &&
                  !equivalent(Point2(resin.graph.edgeSrcData(arc)->point),
                              Point2(resin.graph.edgeTargetData(arc)->point));
    }
    EXPECT_GT(braces, 60);
}

// Far from the model, the trunk carries one joint that a leg can take and one whose branch comes
// from too far away for any leg. Tied to the first leg, that one would take the leg through itself
// (at 2 mm), or hang from a nearly level rod just above the foot (at 1.2 mm).
TEST(TreeBuilder, EveryJointOfATrussGoesDownToThePlate)
{
    for (double low : {0.2, 0.12}) {
        SCOPED_TRACE(low);
        Site site(roof(4));
        Graph& graph = site.graph;
        const auto branchTo = [&](const Point& tip, const Point& joint) {
            const Graph::Node node = graph.addTrunkNode(joint, 0.04);
            graph.addEdge(graph.addTipNode(tip, 0.02), node);
            return node;
        };
        TreeBuilder::Trunks trunks(1);
        // A trunk made by hand, with its joints keyed by height, so that the joinery can be tested
        // without the steps that would choose it.
        trunks[0].position = {3, 3, 2};
        trunks[0].joints.emplace(2, branchTo({3.3, 3, 2.3}, {3, 3, 2}));
        // Its tip is 1.7 to the side of the trunk, against 0.3 for the joint above.
        const Graph::Node stranded = branchTo({4.7, 3, 2}, {3, 3, low});
        trunks[0].joints.emplace(low, stranded);

        site.builder("DLP").buildVerticalJoinery(trunks);
        site.expectSound();
        std::vector<Graph::Arc> below;
        // The joint must keep its place and get a single rod, straight down the trunk's axis to a
        // lower node. Together with expectSound() this shows that it reaches the plate.
        ASSERT_EQ(graph.outEdges(stranded, below), 1u);
        const Point& foot = graph.point(graph.edgeTargetNode(below[0]));
        EXPECT_EQ(graph.point(stranded), Point(3, 3, low));
        EXPECT_EQ(Point2(foot), Point2(3, 3));
        EXPECT_LT(foot.z, low);
    }
}

TEST(TreeBuilder, BranchesLandOnFacesThatAreLevelAsTheModelIsPlaced)
{
    const auto onFloor = meshes::joined({meshes::box({-3, -3, 0}, {3, 3, 0.2}), roof(1.2)});
    // The mesh is turned one way and the placement turns it back. The floor is then level on the
    // plate but upright in the mesh's own space, so a test of the unplaced normals would reject
    // it.
    const AffineMatrix tilt = AffineMatrix().rotateX(kPi / 2);
    for (const auto& [technology, footRadius] : {std::pair{"FDM", 0.02}, {"DLP", 0.04}}) {
        Site site(meshes::transformed(onFloor, tilt.inverse()), tilt);
        site.builder(technology).run();
        site.expectSound();
        EXPECT_THAT(site.nodes(Type::Tip), SizeIs(Ge(10u)));
        // Fewer feet than half the tips means that branches merged before they landed.
        EXPECT_LT(site.nodes(Type::Object).size(), site.nodes(Type::Tip).size() / 2);
        for (Graph::Node foot : site.nodes(Type::Object)) {
            EXPECT_NEAR(site.world(foot).z, 0.2, 1e-5);
            EXPECT_EQ(site.graph.nodeData(foot)->radius, footRadius);
        }
    }

    // A shrinking placement lengthens the normals that it carries. On a slope of 53 degrees no
    // branch lands: each tip stands on it by itself.
    const auto overSlope = meshes::joined({meshes::cone(3, 0, 4), roof(4.5)});
    // The mesh is transformed by the inverse, so the placed model is the same in both rounds and
    // just the normals' lengths differ.
    for (const AffineMatrix& placement : {AffineMatrix(), AffineMatrix().scale(0.5)}) {
        Site site(meshes::transformed(overSlope, placement.inverse()), placement);
        site.builder().run();
        site.expectSound();
        // Samples on the plate get no tip, so the count leaves them out.
        const size_t underRoof = site.aloftSamples();
        EXPECT_GT(underRoof, 0u);
        EXPECT_THAT(site.nodes(Type::Tip), SizeIs(underRoof));
        EXPECT_THAT(site.nodes(Type::Object), SizeIs(underRoof));
        // No node has two rods coming in from above, so nothing was merged.
        for (Graph::Digraph::NodeIt node(site.graph.graph()); node != lemon::INVALID; ++node)
            EXPECT_LE(site.graph.inArcCount(node), 1u);
    }
}

// Over a spike, a tip cannot go straight down, so it leans past it, down to the plate where it is
// lower than a tip is long; over a slope steeper than a branch may land on, the tip stands on the
// slope alone.
TEST(TreeBuilder, ATipThatCannotGoStraightDownLeansOrStandsOnASlope)
{
    const auto overSpike = [](double z) {
        // The spike's point is halfway between the plate and the tip above it.
        return meshes::joined({meshes::cone(0.05, 0, z / 2), roof(z)});
    };
    const auto overSlope = meshes::joined({meshes::cone(3, 0, 4), roof(4.5)});
    // The cone's side is at 4 * (1 - 0.3 / 3) = 3.6 below the third tip, which leaves it 0.9 of
    // room.
    for (const auto& [mesh, tip, foot] : {std::tuple{overSpike(1), Point(0, 0, 1), Type::Ground},
                                          {overSpike(0.1), Point(0, 0, 0.1), Type::Ground},
                                          {overSlope, Point(0.3, 0, 4.5), Type::Object}}) {
        for (const char* technology : {"FDM", "DLP"}) {
            SCOPED_TRACE(std::string(technology) + " at " + std::to_string(tip.z));
            Site site(mesh);
            // One low point is handed over directly, facing down, so the result does not depend on
            // where samples fall.
            site.builder(technology).handleLowPoints({{tip, tip, -Normal::unitZ}});
            site.expectSound();
            const auto tips = site.nodes(Type::Tip);
            EXPECT_THAT(tips, SizeIs(1));
            // A failed EXPECT does not end the test, so the list is checked before its first entry
            // is read.
            EXPECT_TRUE(tips.empty() || site.world(tips[0]) == tip);
            EXPECT_THAT(site.nodes(foot), SizeIs(1));
        }
    }
}

// However close to the plate: a tip with nothing under it would print in mid-air.
TEST(TreeBuilder, LowTipsGoStraightDownIfThereIsRoom)
{
    // A low tip is joined straight to its foot, which makes 2 nodes; from 0.2 there is room for a
    // joint between them, which makes 3.
    for (const auto& [z, nodesPerTip] : {std::pair{0.01, 2u}, {0.06, 2u}, {0.2, 3u}}) {
        Site site(roof(z));
        site.builder().run();
        site.expectSound();
        // Without samples, the count below would hold as 0 == 0.
        EXPECT_THAT(site.samples, Not(IsEmpty()));
        EXPECT_EQ(site.graph.nodeCount(), nodesPerTip * site.samples.size()) << z;
    }
}

// Near where a ball touches the plate, a post or a cone from the tip would touch the ball: the
// tips there stand on pins.
TEST(TreeBuilder, LowTipsWhereNothingWiderFitsStandOnPins)
{
    Site site(meshes::moved(meshes::sphere(0.6), 0, 0, 0.6));
    site.builder().run();
    site.expectSound();
    size_t pins = 0;
    // A pin is known by the radius of its foot.
    for (Graph::Node ground : site.nodes(Type::Ground))
        pins += site.graph.nodeData(ground)->radius == 0.02;
    EXPECT_GT(pins, 0u);
    // Pins included, no sample above the plate is left without a tip.
    EXPECT_EQ(site.nodes(Type::Tip).size(), site.aloftSamples());
}

TEST(TreeBuilder, RadiiThatAreNotPositiveBuildNothing)
{
    Site site(roof(1));
    // Both runs fill the same graph, so the count of 0 speaks for both.
    site.builder("FDM", {{"support_post_radius", 0}}).run();
    site.builder("FDM", {{"support_base_radius", -1}}).run();
    EXPECT_EQ(site.graph.nodeCount(), 0u);
}

TEST(TreeBuilder, TwigsMergeWhereBothCanStillDescend)
{
    Site site(roof(1));
    const TreeBuilder builder = site.builder();
    const Point trunk(0, 0, 9);
    Point merged;
    ASSERT_TRUE(builder.mergeTwigs(trunk, {1, 0.1, 3}, {1, -0.1, 3}, merged));
    // The twigs are 0.2 apart at one height, so at 45 degrees they meet halfway, 0.1 lower. The
    // joint then goes a further 0.25 * 0.12 = 0.03 along a 45 degree line to the trunk, which is
    // 0.021 inward and 0.021 down.
    const double nudge = 0.25 * 0.12 / std::sqrt(2.0);
    EXPECT_TRUE(equivalent(merged, Point(1 - nudge, 0, 2.9 - nudge)));

    // The second twig is lower and nearer to the trunk, and steeply enough below the first: 0.5
    // down for 0.1 across. The first can join it where it is, so the point is not moved.
    ASSERT_TRUE(builder.mergeTwigs(trunk, {1, 0, 3}, {0.9, 0, 2.5}, merged));
    EXPECT_EQ(merged, Point(0.9, 0, 2.5));
    EXPECT_FALSE(builder.mergeTwigs(trunk, {1, 0, 3}, {1.1, 0, 2.5}, merged)) << "away from it";
    EXPECT_FALSE(builder.mergeTwigs(trunk, {0.5, 0, 3}, {-0.5, 0, 3}, merged)) << "on the axis";
    // The twigs meet at x = 3, on this trunk's axis, though far from x = 0. The distance must be
    // taken from the trunk.
    EXPECT_FALSE(builder.mergeTwigs({3, 0, 9}, {2.9, 0, 6}, {3.1, 0, 6}, merged))
        << "on an axis away from the origin";
    EXPECT_FALSE(builder.mergeTwigs(trunk, {1, 0.1, 1}, {1, -0.1, 1}, merged)) << "too low";
}

// The trunks stand in a row, well away from the model, and reach 1.6 to each side.
TEST(TreeBuilder, FewTrunksAreChosenAndEachTipGetsTheNearest)
{
    Site site(roof(1));
    const TreeBuilder builder = site.builder();
    const TreeBuilder::Bases bases{{0.1, 5, 4}, {1.3, 5, 4}, {1.6, 5, 4}, {2.8, 5, 4}, {3.1, 5, 4}};
    TreeBuilder::Trunks trunks{trunkAt(0, {}), trunkAt(1.48, {}), trunkAt(2.75, {}),
                               trunkAt(9, {})};
    TreeBuilder::BestDistances best;
    for (int tip = 0; tip < 5; ++tip)
        EXPECT_TRUE(builder.associateReachableTrunks(trunks, best, tip, bases[tip], true));
    // The distance is along a rod at 45 degrees: 0.1 across and 0.1 down.
    EXPECT_NEAR(best[0], 0.1 * std::sqrt(2.0), 1e-9);

    // The first is chosen for its one tip, and dropped again because the second can reach it.
    builder.selectTrunks(bases, trunks, best, 5);
    builder.tradeAssociations(bases, trunks);
    // A set per trunk, as the order of the tips does not matter here. The trunk at 9, too far from
    // any base, has to be gone as well.
    std::map<double, std::set<int>> served;
    for (const auto& trunk : trunks)
        served[trunk.position.x] = {trunk.tips.begin(), trunk.tips.end()};
    EXPECT_THAT(served,
                ElementsAre(Pair(1.48, ElementsAre(0, 1, 2)), Pair(2.75, ElementsAre(3, 4))));

    trunks = {trunkAt(0, {3, 0, 2}), trunkAt(3.2, {1, 4})};
    builder.tradeAssociations(bases, trunks);
    // Tip 3 at 2.8 moves to the trunk at 3.2, and tip 1 at 1.3 moves to the one at 0. Tip 2 at 1.6
    // is equally far from both and stays where it was.
    EXPECT_THAT(trunks[0].tips, ElementsAre(0, 2, 1));
    EXPECT_THAT(trunks[1].tips, ElementsAre(3, 4));
}
