/*
 * Turns sample points on a model into the first nodes and arcs of the post graph. Samples are
 * sorted by height, each is planned on its own in the thread pool, and the plans then enter the
 * graph one after another in sorted order, so node order does not depend on thread timing. Bases
 * on the plate follow, spread under the range of the same samples. Arcs run downward, from tip to
 * base and from post to foot. What is still to be joined goes back in `Seeds`, while anchors on
 * the model are left in the graph only.
 */
#include "Slicer/Supports/Posts/Seeding.h"

#include "Keel/Thread/ThreadPool.h"
#include "Slicer/Supports/Sampling/GroundGrids.h"

#include <algorithm>
#include <tuple>

namespace zoSLC {
namespace {

using namespace hyLinear;
using NodeType = PostGraph::NodeType;

constexpr double kTipOffset = 0.001; // cm; keeps a tip's ray from hitting its own triangle
constexpr double kGridMargin = 3.0;  // base radii
// Neighbours in the hexagonal grid are one spacing apart, so two bases of radius 1 leave a gap of
// 2.1 - 2 = 0.1 between them.
constexpr double kGridSpacing = 2.1; // base radii
// Posts stand on the model only where it is no steeper than this.
constexpr double kMaxAnchorSlope = toRadians(60);

struct Sample {
    zoWFT::Coord coord;
    Point point;
};

// A tip and its lower end, worked out without touching the graph so that planning can run in
// parallel.
struct PlannedTip {
    Point tip;
    Point base;
    NodeType baseType;
    double baseRadius;
};

std::vector<Sample> lowestFirst(const PlacedModel& model, const std::vector<zoWFT::Coord>& coords)
{
    std::vector<Sample> samples;
    for (const zoWFT::Coord& coord : coords)
        samples.push_back({coord, model.point(coord)});
    const auto key = [](const Sample& sample) {
        // x and y are compared as floats, so samples that differ by less than a float can tell
        // count as equal and keep their input order through the stable sort.
        return std::tuple(sample.point.z, float(sample.point.x), float(sample.point.y));
    };
    std::stable_sort(samples.begin(), samples.end(),
                     [&](const Sample& a, const Sample& b) { return key(a) < key(b); });
    return samples;
}

std::optional<PlannedTip> planTip(const PostSite& site, const Sample& sample)
{
    const SupportStructureControls& controls = site.controls;
    const Normal down = -site.up();
    const bool isVertex = sample.coord.getType() == zoWFT::CoordType::Vertex;
    // A vertex has no single face normal, so its tip moves straight down; elsewhere it moves out
    // along the normal.
    const Point tip =
        sample.point + kTipOffset * (isVertex ? down : site.model.normal(sample.coord));
    const double height = tip.z - site.ground.origin.z;
    if (height <= 0)
        return std::nullopt;

    const auto surfaceBelow = site.model.firstSurface(Line(tip, down));
    const std::optional<Point> modelBelow =
        surfaceBelow ? std::optional(surfaceBelow->point) : std::nullopt;
    // Nearer than a foot is high, the tip stands on the model below it where that is a floor, not
    // a steep slope or a wall that its ray only grazed.
    if (modelBelow && distance(tip, *modelBelow) < controls.baseLength &&
        dot(surfaceBelow->normal, site.up()) <= std::cos(kMaxAnchorSlope))
        return std::nullopt;
    // Too low for a post, but not for a tip that stands on the plate by itself.
    if (!modelBelow &&
        (height < 0.5 * controls.minPostHeight || (!isVertex && height < controls.baseLength))) {
        const Point onPlate(tip.x, tip.y, site.ground.origin.z);
        return PlannedTip{tip, onPlate, NodeType::Ground, controls.baseRadius};
    }
    // A full tip would run into the surface, so it ends there instead: with a tip length of 0.2
    // and a surface 0.15 below, the tip is 0.15 long and needs no post.
    if (modelBelow && distance(tip, *modelBelow) < controls.tipLength)
        return PlannedTip{tip, *modelBelow, NodeType::Object, controls.tipRadius};

    const Point straight = tip + controls.tipLength * down;
    const Point base = site.adjustTipBase(tip, straight).value_or(straight);
    if (!modelBelow && base.z < controls.minPostHeight) {
        const Point onPlate(base.x, base.y, site.ground.origin.z);
        return PlannedTip{tip, onPlate, NodeType::Ground, controls.baseRadius};
    }
    return PlannedTip{tip, base, NodeType::Open, controls.postRadius};
}

void addTips(const PostSite& site, const std::vector<Sample>& samples, PostGraph& posts,
             Seeds& seeds)
{
    std::vector<std::optional<PlannedTip>> plans(samples.size());
    // Each task writes only its own slot, and the graph is not changed until the plans are there.
    hyUtil::ThreadPool::get().forEach(samples.size(),
                                      [&](size_t i) { plans[i] = planTip(site, samples[i]); });
    for (const std::optional<PlannedTip>& plan : plans) {
        if (!plan)
            continue;
        const NodePlus tip = posts.addNode(plan->tip, site.controls.tipRadius, NodeType::Tip);
        const NodePlus base = posts.addNode(plan->base, plan->baseRadius, plan->baseType);
        posts.addArc(tip, base);
        // Tips that already stand on the plate or the model are complete; only open ends still
        // need a post.
        if (plan->baseType == NodeType::Open)
            seeds.tipBases.insert(base);
        seeds.highestTip = std::max(seeds.highestTip, tip.point.z);
    }
}

std::vector<NodePlus> addBases(const PostSite& site, const std::vector<Sample>& samples,
                               PostGraph& posts)
{
    const SupportStructureControls& controls = site.controls;
    // Without samples this stays empty, and the grid then has no points.
    Range3d range;
    for (const Sample& sample : samples)
        range.include(sample.point);
    std::vector<Point> grid;
    sampleGroundHexGrid(range, kGridMargin * controls.baseRadius,
                        kGridSpacing * controls.baseRadius, grid);

    std::vector<NodePlus> tops;
    for (const Point& onPlate : grid) {
        const Point top = onPlate + controls.baseLength * site.up();
        // The column must be clear for the wider of base and post, since either may be the thicker
        // one.
        if (!site.isFree(top, onPlate, std::max(controls.baseRadius, controls.postRadius)))
            continue;
        const NodePlus foot = posts.addNode(onPlate, controls.baseRadius, NodeType::Ground);
        tops.push_back(posts.addPostNode(top));
        posts.addArc(tops.back(), foot);
    }
    return tops;
}

} // namespace

Seeds seedPosts(const PostSite& site, const std::vector<zoWFT::Coord>& samples, PostGraph& posts)
{
    const std::vector<Sample> sorted = lowestFirst(site.model, samples);
    Seeds seeds;
    addTips(site, sorted, posts, seeds);
    seeds.feet = addBases(site, sorted, posts);
    return seeds;
}

void addObjectAnchors(const PostSite& site, double belowHeight, PostGraph& posts)
{
    const SupportStructureControls& controls = site.controls;
    for (const zoWFT::Coord& coord :
         site.model.sampleFacing(site.up(), kMaxAnchorSlope, controls.postRadius)) {
        const Point onModel = site.model.point(coord);
        // The height of the surface counts here, not that of the anchor's top, which lies a tip
        // length higher.
        if (onModel.z >= belowHeight)
            continue;
        const NodePlus foot = posts.addNode(onModel, controls.tipRadius, NodeType::Object);
        posts.addArc(posts.addPostNode(onModel + controls.tipLength * site.up()), foot);
    }
}

} // namespace zoSLC
