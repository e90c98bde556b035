/*
 * Grows posts downward from their tips until each has joined something or is stuck. The highest
 * open end is taken from a sorted set; it is connected to the cheapest partner in reach with a
 * free path, or else moves one step down and goes back into the set. Merging replaces two ends by
 * one joint below them, so the work moves steadily down. Choosing a partner and taking a step are
 * free functions that need only the site and the posts.
 */
#include "Slicer/Supports/Posts/Growth.h"

#include "Keel/Linear/Queries.h"

#include <algorithm>
#include <tuple>

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr double kSearchRadius = 20; // post radii
// With a post radius of 0.5 a step is 1 high, so sight and search both reach 10.
constexpr double kSightRange = 10;   // step heights

class Growth {
public:
    Growth(const PostSite& site, const Seeds& seeds, PostGraph& posts)
        : m_site(site), m_posts(posts), m_feet(seeds.feet), m_active(seeds.tipBases),
          m_searchRadius(kSearchRadius * site.controls.postRadius),
          m_steepest(std::sin(site.maxTilt()), -std::cos(site.maxTilt()))
    {}

    NodeSet run()
    {
        NodeSet stuck;
        while (!m_active.empty()) {
            // The end leaves the set here, so it cannot be its own partner, and connect has only
            // the partner to remove.
            const NodePlus end = m_active.extract(m_active.begin()).value();
            if (const auto choice = chooseBestCandidate(m_site, end, candidatesFor(end)))
                connect(end, *choice);
            else if (const auto next = stepDown(m_site, end, stepHeight(), m_posts))
                m_active.insert(*next);
            else
                stuck.insert(end);
        }
        return stuck;
    }

private:
    double stepHeight() const { return 2 * m_site.controls.postRadius; }

    bool isInReach(const NodePlus& a, const NodePlus& b) const
    {
        return distance2(a.point, b.point) <= m_searchRadius * m_searchRadius;
    }

    // The cosine of the angle between the vertical and the rod down from `upper`.
    double uprightness(const NodePlus& upper, const NodePlus& lower) const
    {
        return dot(Normal(upper.point - lower.point), m_site.up());
    }

    std::vector<ClusterCandidate> candidatesFor(const NodePlus& end) const
    {
        std::vector<ClusterCandidate> candidates;
        for (const NodePlus& other : m_active) {
            // This relies on the set running from high to low: once one end is too far below, so
            // are the rest.
            if (end.point.z - other.point.z > m_searchRadius)
                break;
            if (!isInReach(end, other))
                continue;
            if (const auto candidate = clusterWith(end, other))
                candidates.push_back(*candidate);
        }
        const double minCosine = std::cos(m_site.controls.supportAngle);
        for (const NodePlus& foot : m_feet) {
            if (foot.point.z <= end.point.z && isInReach(end, foot) &&
                uprightness(end, foot) >= minCosine)
                candidates.push_back(ClusterCandidate::direct(end, foot));
        }
        return candidates;
    }

    std::optional<ClusterCandidate> clusterWith(const NodePlus& end, const NodePlus& other) const
    {
        if (const std::optional<Point> merge = mergePoint(end.point, other.point)) {
            // The joint would be lower than the top of a base, which leaves no room for one.
            if (merge->z < m_site.controls.baseLength)
                return std::nullopt;
            const double cost =
                manhattanDistance(end.point, *merge) + manhattanDistance(other.point, *merge);
            return ClusterCandidate{other, cost, merge};
        }
        // No joint lies below both, but the other end may be steeply enough below this one for a
        // single rod.
        if (uprightness(end, other) > -m_steepest.y)
            return ClusterCandidate::direct(end, other);
        return std::nullopt;
    }

    // Where two posts meet that lean toward each other as far as they may, if that is below both.
    std::optional<Point> mergePoint(const Point& a, const Point& b) const
    {
        const Normal across = project(b - a, m_site.ground);
        // One point is straight above the other, so there is no sideways direction to lean in.
        if (!across.isValid())
            return std::nullopt;
        // Seen in the upright plane through both points, with `a` at the origin. At a tilt of 45
        // degrees and `b` at (4, -2), the lines meet at (3, -3), below both. With `b` at (2, -4)
        // they also cross at (3, -3), but that is above `b`, so there is no merge.
        const Point2 inPlane(dot(b - a, across), dot(b - a, m_site.up()));
        const auto meeting = intersect(ParamLine2(Point2::origin, m_steepest),
                                       ParamLine2(inPlane, Vector2(-m_steepest.x, m_steepest.y)));
        if (!meeting || !(meeting->y < std::min(0.0, inPlane.y)))
            return std::nullopt;
        return a + meeting->x * across + meeting->y * m_site.up();
    }

    void connect(const NodePlus& end, const ClusterCandidate& choice)
    {
        // A partner that is still active stays so, and carries both posts on down.
        if (!choice.merge) {
            m_posts.addChain(end, choice.partner);
            return;
        }
        const NodePlus joint = m_posts.addPostNode(*choice.merge);
        m_posts.addArc(end, joint);
        m_posts.addArc(choice.partner, joint);
        m_active.erase(choice.partner);
        m_active.insert(joint);
    }

    const PostSite& m_site;
    PostGraph& m_posts;
    const std::vector<NodePlus>& m_feet;
    NodeSet m_active;
    double m_searchRadius;
    Vector2 m_steepest; // the direction, (sideways, up), of a post at its full tilt
};

} // namespace

NodeSet growPosts(const PostSite& site, const Seeds& seeds, PostGraph& posts)
{
    return Growth(site, seeds, posts).run();
}

std::optional<ClusterCandidate> chooseBestCandidate(const PostSite& site, const NodePlus& end,
                                                    std::vector<ClusterCandidate> candidates)
{
    // Sorting by cost first lets the collision tests stop at the first free path. The node breaks
    // ties, so that equal costs give a repeatable choice.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return std::tie(a.cost, a.partner.node) < std::tie(b.cost, b.partner.node);
    });
    for (const ClusterCandidate& candidate : candidates) {
        const auto& [partner, cost, merge] = candidate;
        if (merge ? site.isFree(end.point, *merge) && site.isFree(partner.point, *merge)
                  : site.isFree(end.point, partner.point))
            return candidate;
    }
    return std::nullopt;
}

std::optional<NodePlus> stepDown(const PostSite& site, const NodePlus& end, double height,
                                 PostGraph& posts)
{
    const Point onPlate(end.point.x, end.point.y, site.ground.origin.z);
    // Leans toward the nearest node within the cone that a post may reach, so that posts draw
    // together; with none in sight it heads straight down.
    const std::optional<Point> seen =
        posts.nearestIn({end.point, site.maxTilt(), kSightRange * height});
    const std::optional<Point> step = site.stepToward(end.point, seen.value_or(onPlate), height);
    // Nothing has been added yet, so a failed step leaves the graph as it was.
    if (!step)
        return std::nullopt;
    const NodePlus next = posts.addPostNode(*step);
    posts.addArc(end, next);
    return next;
}

} // namespace zoSLC
