// Grows tree supports under one placed model: a tip at each sample, branches that run down at 45
// degrees and merge, and trunks that stand on the plate. A branch that finds no trunk gets a post
// of its own or lands on the model; where it can do neither, each of its tips is given a way down
// of its own, and a tip that nothing can carry stays out.
//
// The builder works in the printer's coordinates and ends by carrying the whole graph into the
// mesh's, so it wants an empty graph. The same input grows the same trees.
#pragma once

#include "Keel/JSON.h"
#include "Slicer/Supports/Collision/ZField.h"
#include "Slicer/Supports/Tree/OpenNodes.h"
#include "Weft/Coord.h"
#include "Weft/IntersectWithRay.h"

#include <functional>
#include <unordered_map>

namespace zoSLC {

class TreeBuilder {
public:
    using Point = hyLinear::Point;
    using Node = SupportStructureGraph::Node;

    struct Tip {
        Point position;
        Point base; // where the branch starts; equal to `position` when the tip has none
        hyLinear::Normal normal;

        // Highest first, then by y and x.
        bool operator<(const Tip& other) const;
    };

    // Nodes by ascending height.
    using Joints = std::multimap<double, Node>;

    struct Trunk {
        Point position;        // the top of the free column that it stands in
        std::vector<int> tips; // indices of the tips that it serves
        double score = 0;
        bool validated = false; // the way from each of its tips is known to be free
        Joints joints;          // where branches meet it
    };

    using Tips = std::vector<Tip>;
    using Trunks = std::vector<Trunk>;
    using Bases = std::vector<Point>; // by tip index
    // By tip index: the length of the way to the nearest trunk.
    using BestDistances = std::unordered_map<int, double>;

    // `range` is that of the placed model. All but the documents and the placement must outlive the
    // builder. Throws hyUtil::JSON::Exception when a setting is missing or no number.
    TreeBuilder(const hyUtil::JSON& settings, const hyUtil::JSON& printerType,
                const zoWFT::Mesh& mesh, const zoWFT::Partition& partition,
                const hyLinear::AffineMatrix& placement, const hyLinear::Range3d& range,
                const ZField& heightField, const std::vector<zoWFT::Coord>& samples,
                SupportStructureGraph& graph);

    // Once. Does nothing without samples, or unless the radii of posts and bases are positive.
    void run();

    // The stages of `run`, in its order.
    void evaluatePoints(Tips& tips) const;
    void createCandidateTrunks(Trunks& trunks) const;
    // Gives the number of tips that can reach a trunk.
    int selectTipsAndAssociate(Tips& tips, Trunks& trunks, BestDistances& best) const;
    void selectTrunks(const Bases& bases, Trunks& trunks, BestDistances& best, int tipCount) const;
    void tradeAssociations(const Bases& bases, Trunks& trunks) const;
    void createGraph(const Bases& bases,
                     const std::function<void(const Trunk&, OpenNodes&)>& onTrunk,
                     const std::function<void(Node, Trunk&)>& connect);
    void straightenBranches();
    void buildVerticalJoinery(Trunks& trunks);
    void buildWedges(Trunks& trunks);
    void handleObjectLandings();
    // Low tips, tips that found no place in the trees and those of branches that were removed each
    // get a post of their own, straight down where it fits.
    void handleLowPoints(const Tips& tips);
    void transformResult();

    // Offers the tip, with its base at `point`, to the trunks in reach; false if the way to all is
    // blocked. Without `checkEach`, those beyond the nearest free one are taken on trust.
    bool associateReachableTrunks(Trunks& trunks, BestDistances& best, int tip, const Point& point,
                                  bool checkEach) const;
    // Where two branch ends, `a` the higher one, can become one on their way to the trunk.
    bool mergeTwigs(const Point& trunk, const Point& a, const Point& b, Point& merged) const;

    // Where a branch from the point meets the trunk's axis; never above the trunk's top.
    static Point meetFunc(const Point& trunk, const Point& point);
    // Whether a branch could span from the point to that meeting point, were nothing in the way.
    bool blindReach(const Point& meeting, const Point& point) const;
    // 1 for the trunk at the best distance, less for farther ones, and 0 out of reach.
    double scoreFunc(const Point& trunk, const Point& point, double best) const;
    bool intersectMesh(const Point& from, const Point& to, double radius, bool withClearance) const;
    // With clearance, unless the node is the base of a tip.
    bool intersectMesh(Node from, const Point& to, double radius) const;
    // Whether the line from the point to the tip passes through the model.
    bool tipMeshIntersect(const Point& tip, const Point& point) const;

private:
    static constexpr double kBranchAngle = hyLinear::kPi / 4;
    // Slopes of 45 degrees that rounding leaves on the steep side.
    static constexpr double kOneBelow = 1 - 0x1p-53;
    static constexpr double kOneAbove = 1 + 0x1p-52;
    static constexpr int kNoTrunk = -1;

    // Lengths are centimetres.
    struct Settings {
        Settings(const hyUtil::JSON& settings, const hyUtil::JSON& printerType);

        double tipLength, tipRadius, baseLength, baseRadius;
        double postRadius, wedgeRadius, trunkRadius, clearance;
        double minTipHeight; // a lower tip has no room for a tree
        bool isDLP;
    };
    // The trunks that a point can reach, by ascending distance.
    using Reach = std::vector<std::pair<double, int>>;
    struct TipPlacement {
        Point base;
        Reach reach;
    };
    class TrunkSelection;
    class Branching;
    class Truss;

    double random();
    bool isReachable(const Point& trunk, const Point& point) const;
    static double distanceToTrunk(const Point& trunk, const Point& point);
    // For the base of a tip, which needs no clearance.
    bool hasFreeWay(const Point& trunk, const Point& base) const;
    // The highest point from which lines of 45 degrees rise to both; `b` if it is in a's cone.
    static Point apexBelow(const Point& a, const Point& b);
    // The source of the node's only incoming arc, or lemon::INVALID.
    Node onlyNodeAbove(Node node) const;
    // Replaces two open nodes by one below them.
    Node joinOpenNodes(Node a, Node b, const Point& point);

    std::vector<Point> baseCandidates(const Tip& tip) const;
    TipPlacement placeTip(const Tip& tip, const Trunks& trunks) const;
    Reach reachableTrunks(const Trunks& trunks, const Point& point, bool checkEach) const;
    bool associate(Trunks& trunks, BestDistances& best, int tip, const Point& point,
                   const Reach& reach) const;

    void seedOpenNodes(const Tips& tips);
    void connectToTrunk(Node node, Trunk& trunk);

    void buildSingleTrunk(const Trunk& trunk, double radius);
    std::vector<Point> freeWedgeFeet(const Point& top, double spread) const;

    std::optional<Point> landingBelow(const Point& point) const;
    bool mergeOverLanding(Node node);
    void landOrRemove(Node node);
    // Keeps the tips that it erases for `handleLowPoints`.
    void removeBranch(Node node);
    // Where one fits; a tip that nothing can carry stays out.
    void dropTip(const Point& tip);
    std::vector<Point> dropStarts(const Point& tip) const;
    // From `under`, just below the tip or the end of a leaning one, down to the plate or the model.
    bool dropFrom(const Point& tip, const Point& under, bool onSlopes);
    // The tip and, when it leans, the node at its end, which the way down continues from.
    Node startDrop(const Point& tip, const Point& under);
    bool coneMeetsModel(const Point& tip, const Point& under) const;
    bool dropOnModel(const Point& tip, const Point& under, const Point& landing, double normalZ,
                     bool onSlopes);

    const Settings m_settings;
    const zoWFT::Mesh& m_mesh;
    const hyLinear::AffineMatrix m_placement, m_inversePlacement, m_normalMatrix;
    const hyLinear::Range3d& m_range;
    const ZField& m_heightField;
    const std::vector<zoWFT::Coord>& m_samples;
    SupportStructureGraph& m_graph;
    const zoWFT::IntersectWithRay m_rayIntersector;

    Trunks m_trunks;
    std::map<Node, int> m_nodeTrunk; // the trunk that each tip's base first heads for
    OpenNodes m_openNodes;
    std::vector<Point> m_strandedTips; // of branches that found nowhere to stand
    uint32_t m_randomState = 1015568748;
};

} // namespace zoSLC
