// Where the trees start: a tip for each sample, pointed so that its base is free and has a way to
// one of the candidate trunks.
#include "Keel/Thread/ThreadPool.h"
#include "Slicer/Supports/Sampling/GroundGrids.h"
#include "Slicer/Supports/Tree/TreeBuilder.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;

// A little over a base's diameter, so that two bases this far apart do not touch.
constexpr double kTrunkSpacing = 2.1; // base radii
constexpr double kTrunkMargin = 3;    // base radii
constexpr int kMaxTrunksPerSide = 12;
constexpr Vector kDown(0, 0, -1);

} // namespace

// Only z has its sides swapped, which makes it descend while y and x ascend: a tip at z = 5 comes
// before one at z = 3.
bool TreeBuilder::Tip::operator<(const Tip& other) const
{
    return std::tie(other.position.z, position.y, position.x) <
           std::tie(position.z, other.position.y, other.position.x);
}

void TreeBuilder::evaluatePoints(Tips& tips) const
{
    for (const zoWFT::Coord& sample : m_samples) {
        const Point position = sample.evaluate(&m_mesh, m_mesh.getPosition3f()) * m_placement;
        const Normal normal(sample.evaluate(&m_mesh, m_mesh.getNormal3f()));
        // A base equal to the position marks a tip without a base, until selectTipsAndAssociate
        // sets it.
        tips.push_back({position, position, normal * m_normalMatrix});
    }
    // From here on a tip is known by its index, in the trunks as in BestDistances, so the order
    // must not change again. Tips at the same place keep the order of their samples.
    std::stable_sort(tips.begin(), tips.end());
}

void TreeBuilder::createCandidateTrunks(Trunks& trunks) const
{
    const double side = std::max(m_range.size().x, m_range.size().y);
    // The grid widens on large models to bound the number of trunks to test. With a base radius of
    // 0.5 the spacing is 1.05; a side of 21 would take 20 steps, so it becomes 21 / 12 = 1.75.
    double spacing = kTrunkSpacing * m_settings.baseRadius;
    if (std::trunc(side / spacing) > kMaxTrunksPerSide)
        spacing = side / kMaxTrunksPerSide;

    std::vector<Point> sites;
    sampleGroundHexGrid(m_range, kTrunkMargin * m_settings.baseRadius, spacing, sites);
    trunks.clear();
    for (Point site : sites) {
        // The site's height becomes that of the free column over it, the highest that a branch can
        // meet this trunk. Columns too low for a tip and a base are dropped.
        site.z = m_heightField.clearanceAbove(Point2(site),
                                              m_settings.trunkRadius + m_settings.clearance);
        if (site.z >= m_settings.minTipHeight)
            trunks.emplace_back().position = site;
    }
}

int TreeBuilder::selectTipsAndAssociate(Tips& tips, Trunks& trunks, BestDistances& best) const
{
    std::vector<TipPlacement> placements(tips.size());
    // Tips can be placed in parallel because each call only reads the trunks and writes its own
    // slot. Scores and tip lists are shared, so they are filled afterwards, in tip order, which
    // also keeps the result independent of the threads' timing.
    hyUtil::ThreadPool::get().forEach(tips.size(),
                                      [&](size_t i) { placements[i] = placeTip(tips[i], trunks); });
    int associated = 0;
    for (size_t i = 0; i < tips.size(); ++i) {
        tips[i].base = placements[i].base;
        associated += associate(trunks, best, int(i), tips[i].base, placements[i].reach);
    }
    return associated;
}

// In order of preference: near the normal or straight down, then rings that tilt ever further.
std::vector<Point> TreeBuilder::baseCandidates(const Tip& tip) const
{
    const double length = m_settings.tipLength;
    const Normal away = dot(tip.normal, kDown) < kBranchAngle
                            ? Normal(Normal(tip.normal.x, tip.normal.y, 0) + kDown)
                            : tip.normal;
    std::vector<Point> candidates;
    const auto add = [&](const Normal& direction) {
        candidates.push_back(tip.position + length * direction);
    };
    add(away + kDown);
    add(kDown);
    add(away);

    // Rings lie one post's width apart on a plane one tip length down, and so do the directions
    // along each ring. A length of 0.5 and a pitch of 0.2 give rings of radius 0.2, 0.4 and 0.6,
    // with 7, 13 and 19 directions.
    const double pitch = 2 * m_settings.postRadius;
    const double perPitch = 1 / pitch;
    for (int ring = 1; ring <= std::ceil(length * kOneBelow * perPitch); ++ring) {
        const double radius = ring * pitch;
        const double count = std::ceil(radius * (2 * kPi) * perPitch);
        for (int i = 0; i < count; ++i) {
            const double angle = i * (2 * kPi / count);
            add({radius * std::cos(angle), radius * std::sin(angle), -length});
        }
    }
    return candidates;
}

// A tip that reaches no trunk keeps its first free base, from which it may yet find the ground.
TreeBuilder::TipPlacement TreeBuilder::placeTip(const Tip& tip, const Trunks& trunks) const
{
    // Without a base of its own the tip is left to handleLowPoints, and the empty reach keeps it
    // away from the trunks.
    if (tip.position.z < m_settings.minTipHeight)
        return {tip.position, {}};

    const std::vector<Point> candidates = baseCandidates(tip);
    std::optional<Point> fallback;
    // The second pass gives up the clearance, so that a tip in a narrow place may still get to a
    // trunk. The fallback starts afresh, so the one returned is the most preferred base that is
    // free without clearance.
    for (const double margin : {m_settings.clearance, 0.0}) {
        fallback.reset();
        for (const Point& base : candidates) {
            const Circle2 disc{Point2(base), m_settings.postRadius + margin};
            if (m_heightField.intersect(disc, base.z) || tipMeshIntersect(tip.position, base))
                continue;
            if (Reach reach = reachableTrunks(trunks, base, false); !reach.empty())
                return {base, std::move(reach)};
            fallback = fallback.value_or(base);
        }
    }
    return {fallback.value_or(tip.position), {}};
}

TreeBuilder::Reach TreeBuilder::reachableTrunks(const Trunks& trunks, const Point& point,
                                                bool checkEach) const
{
    Reach reach;
    for (size_t i = 0; i < trunks.size(); ++i) {
        if (isReachable(trunks[i].position, point))
            reach.emplace_back(distanceToTrunk(trunks[i].position, point), int(i));
    }
    // Equal distances are ordered by trunk index, which keeps the choice repeatable.
    std::sort(reach.begin(), reach.end());

    const auto isBlocked = [&](const Reach::value_type& way) {
        return !hasFreeWay(trunks[way.second].position, point);
    };
    // Testing a way against the model is the costly part, so the short form stops at the first
    // free one. Of blocked, free, blocked it drops only the first and keeps the last unseen; if
    // all are blocked, nothing remains.
    if (checkEach)
        reach.erase(std::remove_if(reach.begin(), reach.end(), isBlocked), reach.end());
    else
        reach.erase(reach.begin(), std::find_if_not(reach.begin(), reach.end(), isBlocked));
    return reach;
}

// The reach must be sorted, since its first entry is taken as the best distance. That trunk gains
// a score of 1 and farther ones a share of it, so a trunk near many tips scores highest. An empty
// reach leaves the trunks and the best distances untouched.
bool TreeBuilder::associate(Trunks& trunks, BestDistances& best, int tip, const Point& point,
                            const Reach& reach) const
{
    if (reach.empty())
        return false;
    const double nearest = best[tip] = reach.front().first;
    for (const auto& [length, index] : reach) {
        trunks[index].score += scoreFunc(trunks[index].position, point, nearest);
        trunks[index].tips.push_back(tip);
    }
    return true;
}

bool TreeBuilder::associateReachableTrunks(Trunks& trunks, BestDistances& best, int tip,
                                           const Point& point, bool checkEach) const
{
    return associate(trunks, best, tip, point, reachableTrunks(trunks, point, checkEach));
}

} // namespace zoSLC
