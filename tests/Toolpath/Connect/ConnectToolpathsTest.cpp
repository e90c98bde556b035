#include "Toolpath/Connect/ConnectToolpaths.h"

#include "Toolpath/Connect/FindPath.h"
#include "Toolpath/Connect/ImprovePath.h"
#include "Toolpath/Connect/SampleLayer.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

#include <gmock/gmock.h>

#include <random>
#include <set>
#include <sstream>

using namespace fixtures;
using namespace zoTLP;
using testing::ElementsAre;

namespace {

using Segment = std::array<float, 4>;

std::multiset<Segment> printedSegments(const ToolpathGroup& group)
{
    std::multiset<Segment> segments;
    for (const Toolpath& path : group) {
        for (size_t i = 1; i < path.size() && !path.isRapid(); ++i) {
            const auto [a, b] = std::minmax(path[i - 1], path[i], ToolpathPoint::compare);
            segments.insert({a.x, a.y, b.x, b.y});
        }
    }
    return segments;
}

Toolpath as(Toolpath path, ToolpathLinetype linetype, int extruder = 0)
{
    path.metadata.linetype = linetype;
    path.metadata.extruder = extruder;
    return path;
}

class Connection : public testing::Test {
protected:
    // Checks on the way that the result is one unbroken line from the start point.
    ToolpathGroup connect(const ToolpathGroup& group, const std::vector<Region>& below = {})
    {
        ToolpathPoint nozzle = connector.startPoint;
        const ToolpathGroup result = connector.connectToolpaths(group, regions, below);
        for (size_t i = 0; i < result.size(); ++i) {
            EXPECT_EQ(result[i][0], nozzle) << i;
            EXPECT_EQ(result[i].isRapid(), i % 2 == 0) << i;
            nozzle = result[i].getLastPoint();
        }
        EXPECT_EQ(connector.startPoint, nozzle);
        EXPECT_EQ(result.layer, group.layer);
        return result;
    }

    // Tells the pieces apart by their lowest x.
    std::vector<float> orderOf(const ToolpathGroup& group)
    {
        std::vector<float> order;
        for (const Toolpath& path : connect(group)) {
            if (!path.isRapid())
                order.push_back(path.findXmin());
        }
        return order;
    }

    ConnectToolpaths connector{{0, 0, 0.02f}, {0}, 0, constructConnectSettings(projectSettings())};
    std::vector<Region> regions;
};

} // namespace

TEST_F(Connection, PrintsEverySegmentOnceAndRingsInOrderBeforeFills)
{
    for (unsigned seed : {0, 1}) {
        SampleLayer layer = mixedLayer(seed, 3);
        layer.group.layer = 5;
        regions = layer.regions;
        connector.settings = layer.settings;
        connector.settings.min_fill_length = 0;
        const ToolpathGroup result = connect(layer.group);

        const std::multiset<Segment> printed = printedSegments(result);
        for (const Segment& segment : printedSegments(layer.group))
            ASSERT_EQ(printed.count(segment), 1u);

        const auto rankOf = [&](const Toolpath& ring) {
            const int depth = ring.isPerimeterInner() ? 2 : ring.metadata.perimeterIndex;
            return connector.settings.perimeters_inner_first ? -depth : depth;
        };
        for (size_t later = 1; later < result.size(); later += 2) {
            const Toolpath& b = result[later];
            for (size_t earlier = 1; earlier < later; earlier += 2) {
                const Toolpath& a = result[earlier];
                if (a.metadata.polygonId != b.metadata.polygonId)
                    continue;
                ASSERT_FALSE(a.isFill() && b.isPerimeterInner());
                ASSERT_FALSE(a.isPerimeter() && b.isPerimeter() && rankOf(a) > rankOf(b));
            }
            if (later > 1 && result[later - 2].metadata.polygonId != b.metadata.polygonId) {
                EXPECT_TRUE(result[later - 1].isRapidDry());
            }
        }
    }
}

// Each layer starts where the one before ended, yet all may be laid out before the first is
// connected, and in any order.
TEST_F(Connection, ConnectsLayersPreparedAheadAsOneAfterAnother)
{
    std::vector<SampleLayer> layers;
    for (unsigned seed : {0, 1, 2}) {
        layers.push_back(mixedLayer(seed, 2));
        layers.back().group.layer = int(seed);
    }
    connector.settings = layers[0].settings;
    ConnectToolpaths ahead = connector;
    std::vector<PreparedLayer> prepared;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        prepared.insert(prepared.begin(), ahead.prepare(layer->group, layer->regions));

    std::vector<Region> below;
    for (size_t i = 0; i < layers.size(); ++i) {
        const ToolpathGroup expected =
            connector.connectToolpaths(layers[i].group, layers[i].regions, below);
        const ToolpathGroup result =
            ahead.connect(std::move(prepared[i]), layers[i].regions, below);
        ASSERT_EQ(result.size(), expected.size()) << i;
        for (size_t j = 0; j < result.size(); ++j) {
            ASSERT_EQ(result[j].points, expected[j].points) << i << ' ' << j;
            ASSERT_EQ(result[j].metadata.linetype, expected[j].metadata.linetype) << i << ' ' << j;
        }
        EXPECT_EQ(result.layer, layers[i].group.layer);
        below = layers[i].regions;
    }
    EXPECT_EQ(ahead.startPoint, connector.startPoint);
}

// A layer may be ordered from a guess at where the layer before ends: a right guess stands, and
// after a wrong one the layer is ordered again. Either way it comes out as if connected directly,
// and it ends where the order's last piece ends.
TEST_F(Connection, OrdersALayerAgainWhereItStartsElsewhere)
{
    for (unsigned seed : {0, 1, 2}) {
        const SampleLayer layer = mixedLayer(seed, 2);
        connector.settings = layer.settings;
        ConnectToolpaths direct = connector;
        const ToolpathGroup expected = direct.connectToolpaths(layer.group, layer.regions, {});

        for (const ToolpathPoint& guess : {ToolpathPoint(-5, 3, 0.02f), connector.startPoint}) {
            ConnectToolpaths ahead = connector;
            ahead.startPoint = guess;
            PreparedLayer prepared = connector.prepare(layer.group, layer.regions);
            ahead.order(prepared);
            const std::optional<ToolpathPoint> end = ahead.likelyEnd(prepared);

            ConnectToolpaths late = connector;
            const ToolpathGroup result = late.connect(std::move(prepared), layer.regions, {});
            ASSERT_EQ(result.size(), expected.size()) << seed;
            for (size_t j = 0; j < result.size(); ++j) {
                ASSERT_EQ(result[j].points, expected[j].points) << seed << ' ' << j;
                ASSERT_EQ(result[j].metadata.linetype, expected[j].metadata.linetype);
            }
            EXPECT_TRUE(late.startsAt(direct.startPoint));
            if (connector.startsAt(guess)) {
                ASSERT_TRUE(end);
                EXPECT_TRUE(late.startsAt(*end)) << seed;
            }
        }
    }
}

TEST_F(Connection, JoinsNeighbouringLinesAndRegionsIntoOneZigzag)
{
    ToolpathGroup lines{fillLine(1, 1, 1, 2), fillLine(3, 1, 3, 2), fillLine(2, 1, 2, 2),
                        fillLine(4, 1, 4, 2)};
    lines[3].metadata.regionId = 9;
    const ToolpathGroup result = connect(lines);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_THAT(result[1].points,
                testing::ElementsAreArray<ToolpathPoint>(
                    {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 1}}));
}

// As above, but a joined fill is laid at the width of its first piece: a narrower bead, such as a
// thin wall's middle, is laid by itself at its own width.
TEST_F(Connection, JoinsNoFillsOfOtherWidths)
{
    ToolpathGroup lines{fillLine(1, 1, 1, 2), fillLine(3, 1, 3, 2), fillLine(2, 1, 2, 2),
                        fillLine(4, 1, 4, 2)};
    lines[3].metadata.regionId = 9;
    lines[3].setPathBeadWidth(0.025f);
    const ToolpathGroup result = connect(lines);
    ASSERT_EQ(result.size(), 4u);
    EXPECT_THAT(result[1].points, testing::ElementsAreArray<ToolpathPoint>(
                                      {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 2}}));
    EXPECT_EQ(result[3].findXmin(), 4);
    EXPECT_EQ(result[3].metadata.beadWidth, 0.025f);
}

// The second line's nearer end from the top of the first lies behind a ring: the zigzag goes on
// from the end that a Wet move reaches, in both variants.
TEST(FillSubislands, JoinEachLineAtTheEndThatAWetMoveReaches)
{
    SampleLayer layer;
    layer.group = {fillLine(0, 0, 0, 1), fillLine(1, 0.2f, 1, 2.2f),
                   ring(rectangle(0.45f, 0.55f, 0.55f, 0.65f), 0)};
    GetMoveTypeFunc moveType = layer.classifier();
    const std::vector<FillSubisland> found =
        connectFillIsland({&layer.group[0], &layer.group[1]}, &moveType);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_THAT(found[0].forward.points,
                testing::ElementsAreArray<ToolpathPoint>({{0, 0}, {0, 1}, {1, 2.2f}, {1, 0.2f}}));
    EXPECT_THAT(found[0].backward.points,
                testing::ElementsAreArray<ToolpathPoint>({{0, 1}, {0, 0}, {1, 0.2f}, {1, 2.2f}}));
    for (const Toolpath* joined : {&found[0].forward, &found[0].backward})
        EXPECT_FALSE(lineSegmentsIntersectFast2D(*joined, layer.group[2]));
}

// At the edge of a fill the zigzag steps over to a short line on the left and back to the column
// it came from, lower down; a ring keeps the lower end of the short line from the near end of the
// line below. The step back from its upper end would cross the join that came over, so neither
// zigzag makes it.
TEST(FillSubislands, NoZigzagCrossesItsOwnJoins)
{
    SampleLayer layer;
    layer.group = {fillLine(0.4667f, 0.4095f, 0.4667f, 0.3037f),
                   fillLine(0.3333f, 0.2982f, 0.3333f, 0.3755f),
                   fillLine(0.2f, 0.3414f, 0.2f, 0.2926f),
                   fillLine(0.0667f, 0.287f, 0.0667f, 0.3074f),
                   fillLine(0.3333f, 0.1417f, 0.3333f, 0.0466f),
                   ring(rectangle(0.095f, 0.262f, 0.105f, 0.276f), 0)};
    GetMoveTypeFunc moveType = layer.classifier();
    ToolpathSelection lines;
    for (size_t i = 0; i < 5; ++i)
        lines.push_back(&layer.group[i]);
    for (const FillSubisland& found : connectFillIsland(lines, &moveType)) {
        for (const Toolpath* joined : {&found.forward, &found.backward}) {
            for (size_t i = 2; i < joined->size(); ++i) {
                for (size_t k = i + 1; k < joined->size(); ++k)
                    EXPECT_FALSE(segmentsIntersect(*joined, i - 2, i - 1, *joined, k - 1, k))
                        << *joined;
            }
        }
    }
}

TEST_F(Connection, PrimesThenSkirtsThenPrintsEveryRingWhateverTheModelsCount)
{
    const auto nested = [](float x, int index) {
        return ring(rectangle(x, x, 20 - x, 20 - x), index);
    };
    const ToolpathGroup group{nested(1, 0),
                              nested(4, kInnerPerimeter),
                              nested(3, 7),
                              nested(2, 1),
                              as(rectangle(30, 0, 31, 1), ToolpathLinetype::SkirtBrim),
                              as({{40, 0}, {41, 0}}, ToolpathLinetype::Prime),
                              as({{50, 0}, {51, 0}}, ToolpathLinetype::OozeWall)};
    EXPECT_THAT(orderOf(group), ElementsAre(40, 30, 4, 3, 2, 1));
    connector.settings.perimeters_inner_first = false;
    EXPECT_THAT(orderOf(group), ElementsAre(40, 30, 1, 2, 3, 4));
}

TEST_F(Connection, FinishesOneExtruderBeforeTheNext)
{
    const auto island = [](float x, int extruder) {
        return as(ring(rectangle(x, 0, x + 0.5f, 1), 0, int(x)), ToolpathLinetype::Plain, extruder);
    };
    const auto wall = [](float x, int extruder) {
        return as({{x, 5}, {x, 6}}, ToolpathLinetype::OozeWall, extruder);
    };
    ToolpathGroup group{island(1, 2), island(2, 1), island(3, 2), island(4, 1)};
    const auto startWith = [&](uint32_t tool) {
        connector = {{}, {0, 1, 2}, tool, connector.settings};
    };

    startWith(1); // and then the idle extruder 0
    EXPECT_THAT(orderOf(group), ElementsAre(2, 4, 3, 1));
    EXPECT_EQ(connector.startTool, 2u);

    group.addToolpaths({wall(10, 0), wall(11, 1)});
    startWith(1);
    EXPECT_THROW(connect(group), std::out_of_range);
    EXPECT_THROW(connect({island(1, 3)}), std::out_of_range);
    EXPECT_EQ(connector.startTool, 1u);
    group.push_back(wall(12, 2));
    EXPECT_THAT(orderOf(group), ElementsAre(11, 4, 2, 10, 12, 3, 1));
}

TEST_F(Connection, PrintsEachPieceOnceWhenDependenciesRepeatOrFormACycle)
{
    connector.extruderIds = {0, 1};
    const ToolpathGroup group{as(ring(rectangle(1, 1, 9, 9), 0), ToolpathLinetype::Plain, 1),
                              ring(rectangle(2, 2, 8, 8), kInnerPerimeter)};
    for (uint32_t startTool : {0, 1}) {
        connector.startTool = startTool;
        EXPECT_THAT(orderOf(group), ElementsAre(2, 1));
    }

    // Two such cycles, and a piece that waits for both: the walk breaks into each cycle at its
    // lowest unvisited node, and never goes back to one that the last rule frees again.
    ToolpathGroup twoCycles = group;
    twoCycles.addToolpaths({as(ring(rectangle(20, 20, 28, 28), 0, 2), ToolpathLinetype::Plain, 1),
                            ring(rectangle(21, 21, 27, 27), kInnerPerimeter, 2),
                            ring(rectangle(40, 0, 41, 1), 0, 3)});
    connector.startTool = 1;
    EXPECT_THAT(orderOf(twoCycles), ElementsAre(2, 1, 21, 20, 40));
}

TEST_F(Connection, DropsShortFillsWithTheirTravels)
{
    connector.settings.min_fill_length = 0.5;
    const auto line = [](float x, float length) { return fillLine(x, 0, x, length, int(x)); };
    EXPECT_THAT(orderOf({line(1, 0.1f), line(2, 0.1f), line(3, 1), line(5, 0.1f), line(7, 1),
                         line(9, 0.1f)}),
                ElementsAre(3, 7));
    EXPECT_TRUE(connect({line(1, 0.1f)}).empty());
    EXPECT_TRUE(connect({}).empty());
}

// Where the last pieces are short fills that travels lead to, the layer ends where the piece
// before them ends, or where it started if they are all it has, and the next layer is guessed to
// start there.
TEST_F(Connection, GuessesTheEndBeforeDroppedLastFills)
{
    connector.settings.min_fill_length = 0.5;
    const auto line = [](float x, float length) { return fillLine(x, 0, x, length, int(x)); };
    const std::vector<std::pair<ToolpathGroup, float>> cases{
        {{line(3, 1), line(7, 1), line(9, 0.1f)}, 7},
        {{line(3, 1), line(7, 0.1f), line(9, 0.1f)}, 3},
        {{line(3, 0.1f), line(7, 0.1f)}, -1},
    };
    for (const auto& [group, lastX] : cases) {
        ConnectToolpaths layer = connector;
        PreparedLayer prepared = layer.prepare(group, regions);
        layer.order(prepared);
        const std::optional<ToolpathPoint> end = layer.likelyEnd(prepared);
        const ToolpathGroup result = layer.connect(std::move(prepared), regions, {});
        ASSERT_TRUE(end) << lastX;
        EXPECT_TRUE(layer.startsAt(*end)) << lastX;
        if (lastX < 0)
            EXPECT_TRUE(result.empty());
        else
            EXPECT_EQ(result.getLastToolpath().findXmin(), lastX);
    }
}

TEST_F(Connection, FirstTravelIsDryOnlyAcrossAnOutlineBelow)
{
    const ToolpathGroup group{ring(rectangle(3, 3, 4, 4), 0)};
    const ToolpathGroup across = connect(group, {region(0, rectangle(2, 2, 5, 5))});
    EXPECT_TRUE(across[0].isRapidDry());
    EXPECT_TRUE(across[0].isPerimeterOuter());
    connector.startPoint = {};
    EXPECT_TRUE(connect(group, {region(0, rectangle(-1, -1, 5, 5))})[0].isRapidLeaky());
}

TEST(ImprovePath, EndsWhenSwapsUndoOneAnother)
{
    // With just these moves Wet, the swap passes go round in a circle.
    const std::set<std::pair<int, int>> wetMoves{{1, 3}, {1, 4}, {2, 4}, {2, 6}, {3, 2}, {3, 6},
                                                 {4, 3}, {4, 5}, {4, 6}, {5, 1}, {5, 2}, {5, 3}};
    // Dots on a parabola, so that no move has a barrier.
    SampleLayer layer;
    layer.settings.connect_fill_wet_min_angle = 0;
    for (int id = 1; id <= 6; ++id) {
        layer.group.push_back(fillLine(float(id), float(id * id), float(id), float(id * id)));
        layer.group.getLastToolpath().metadata.regionId = id;
    }
    GetMoveTypeFunc moveType = layer.classifier();
    Graph graph = constructGraph(layer.group, layer.settings, &moveType);
    startGraph(graph, {}, 0, {0}, {});

    const ToolpathMetadata noFill;
    Path path{graph.start.get()};
    for (const auto& from : graph.nodes) {
        from->ptIndex = 0;
        path.push_back(from.get());
        for (const auto& to : graph.nodes) {
            if (wetMoves.count({from->id, to->id}) == 0)
                moveType(from->exit(), to->entries[0], noFill, noFill, true); // cached as Leaky
        }
    }
    EXPECT_GT(improvePath(graph, path), 4u);
    EXPECT_EQ(std::set<Node*>(path.begin(), path.end()).size(), 7u);
}

TEST(DependencyTable, FreesANodeOnceWhenItsLastDependencyIsMet)
{
    PerimeterNode a(1, {}), b(2, {}), c(3, {});
    DependencyTable table;
    table.add({&c}, {&b, &a});
    table.add(&c, &a);
    std::ostringstream text;
    text << table;
    EXPECT_EQ(text.str(), "  node 3 dependent on: 2 1 \n");

    EXPECT_THAT(table.satisfyDependency(&a), ElementsAre());
    EXPECT_THAT(table.satisfyDependency(&b), ElementsAre(3));
    EXPECT_THAT(table.satisfyDependency(&b), ElementsAre());

    // A node struck out twice does not stand in for another that is still to come.
    DependencyTable both;
    both.add({&c}, {&a, &b});
    EXPECT_THAT(both.satisfyDependency(&b), ElementsAre());
    EXPECT_THAT(both.satisfyDependency(&b), ElementsAre());
    EXPECT_THAT(both.satisfyDependency(&a), ElementsAre(3));

    // Nor does a dependency recorded twice wait for a second visit.
    DependencyTable repeated;
    repeated.add({&c, &c}, {&a, &a});
    repeated.add(&c, &a);
    EXPECT_THAT(repeated.satisfyDependency(&a), ElementsAre(3));
}

TEST(DependencyTable, FindsTheFirstNodeThatFollowsOneBeforeIt)
{
    constexpr int kNodes = 8;
    std::vector<std::unique_ptr<PerimeterNode>> nodes;
    NodeList order;
    for (int id = 1; id <= kNodes; ++id) {
        nodes.push_back(std::make_unique<PerimeterNode>(id, Toolpath{}));
        order.push_back(nodes.back().get());
    }
    std::mt19937 random(7);
    const auto someOf = [&](const NodeList& all) {
        NodeList some;
        std::copy_if(all.begin(), all.end(), std::back_inserter(some),
                     [&](const Node*) { return random() % 4 == 0; });
        return some;
    };
    for (int table = 0; table < 50; ++table) {
        DependencyTable dependencies;
        std::set<std::pair<int, int>> follows; // follower and leader ids
        for (int rule = 0; rule < 3; ++rule) {
            const NodeList followers = someOf(order);
            const NodeList leaders = someOf(order);
            dependencies.add(followers, leaders);
            for (const Node* follower : followers) {
                for (const Node* leader : leaders)
                    follows.emplace(follower->id, leader->id);
            }
        }
        for (int shuffle = 0; shuffle < 10; ++shuffle) {
            std::shuffle(order.begin(), order.end(), random);
            const size_t first = random() % kNodes;
            const size_t last = first + random() % (kNodes - first + 1);
            std::optional<std::pair<size_t, size_t>> expected;
            for (size_t q = first; q < last && !expected; ++q) {
                for (size_t p = first; p < q; ++p) {
                    if (follows.count({order[q]->id, order[p]->id}))
                        expected = std::pair(p - first, q - first);
                }
            }
            EXPECT_EQ(dependencies.findOrdered(order.begin() + first, order.begin() + last),
                      expected);
        }
    }
}
