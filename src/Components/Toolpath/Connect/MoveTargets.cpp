/*
 * Holds targets in a tree of bounding boxes and searches it outwards from a point. Each polygon's
 * targets form a subtree, and the subtrees are joined, so a search can cover one polygon or all.
 * Boxes and targets wait in one queue by distance, and a box taken from it is replaced by its
 * contents, so targets come out nearest first. The searches for reachable targets also turn each
 * barrier they meet into a blocked part of the horizon, which drops later targets and whole boxes
 * without an exact test. After construction only `setOpen` changes the tree, through flags and
 * counts that searches read.
 */
#include "Toolpath/Connect/MoveTargets.h"

#include <algorithm>
#include <cstring>

namespace zoTLP {
namespace {

constexpr int kItemsPerLeaf = 8;
// Moves are judged between rounded points; this is more than the rounding changes a distance by.
constexpr double kRoundingMargin = 2.0 / GetMoveTypeFunc::kGridStepsPerCm; // cm

// Clamping gives the point of the box nearest to `point`, so the result is 0 inside and otherwise
// a lower bound for whatever the box holds. With a box from (0, 0) to (10, 5), the point (13, 9)
// clamps to (10, 5), at distance 5.
float distanceTo(const BoundingBox& box, const ToolpathPoint& point)
{
    return ToolpathPoint::distance2D(point, {std::clamp(point.x, box.min.x, box.max.x),
                                             std::clamp(point.y, box.min.y, box.max.y)});
}

// Moves the half of the elements whose points are lower on the longer side of their box to the
// front, and returns where the other half begins.
template <class Element>
Element* halve(Element* first, Element* last)
{
    BoundingBox box;
    std::for_each(first, last, [&](const Element& element) { box.extend(element.point); });
    const auto coordinate =
        box.max.x - box.min.x > box.max.y - box.min.y ? &ToolpathPoint::x : &ToolpathPoint::y;
    Element* middle = first + (last - first) / 2;
    // This only partitions: neither half is sorted, and points with equal coordinates may land on
    // both sides. That does no harm, as the boxes are made from the points themselves.
    std::nth_element(first, middle, last, [&](const Element& a, const Element& b) {
        return a.point.*coordinate < b.point.*coordinate;
    });
    return middle;
}

} // namespace

// Stands for a finished subtree while the polygons are joined. The point is just one of the
// polygon's own and only steers the grouping; the boxes come from the subtrees.
struct MoveTargets::Polygon {
    ToolpathPoint point;
    int root;
};

MoveTargets::MoveTargets(const std::vector<Target>& targets) : m_targets(targets.size())
{
    m_items.reserve(targets.size());
    for (const Target& target : targets)
        m_items.push_back({target.point, {}, static_cast<int>(m_items.size())});
    const auto polygonOf = [&](const Item& item) { return targets[item.target].polygonId; };
    const auto byPolygon = [&](const Item& a, const Item& b) {
        return polygonOf(a) < polygonOf(b);
    };
    // Equal ids must be adjacent, since each polygon is cut out below as one run of items.
    if (!std::is_sorted(m_items.begin(), m_items.end(), byPolygon))
        std::stable_sort(m_items.begin(), m_items.end(), byPolygon);

    std::vector<Polygon> polygons;
    for (auto first = m_items.begin(); first != m_items.end();) {
        const auto last = std::upper_bound(first, m_items.end(), *first, byPolygon);
        const int root = buildPoints(static_cast<int>(first - m_items.begin()),
                                     static_cast<int>(last - m_items.begin()));
        // `buildPoints` has reordered the run by now, but only within itself, so its first item
        // still belongs to this polygon.
        m_rootOfPolygon[polygonOf(*first)] = root;
        polygons.push_back({first->point, root});
        first = last;
    }
    if (!polygons.empty())
        buildPolygons(polygons.data(), polygons.data() + polygons.size());
}

// Needs at least one polygon, hence the check in the constructor. The branch that joins everything
// is appended last, and `nearest` relies on finding the root there.
int MoveTargets::buildPolygons(Polygon* first, Polygon* last)
{
    if (last - first == 1)
        return first->root;
    Polygon* middle = halve(first, last);
    const int lower = buildPolygons(first, middle);
    return join(lower, buildPolygons(middle, last));
}

int MoveTargets::buildPoints(int first, int last)
{
    // Nine items split into 4 and 5, while eight stay together in one leaf.
    if (last - first > kItemsPerLeaf) {
        const auto middle =
            static_cast<int>(halve(m_items.data() + first, m_items.data() + last) - m_items.data());
        const int lower = buildPoints(first, middle);
        return join(lower, buildPoints(middle, last));
    }

    const auto index = static_cast<int>(m_branches.size());
    // In a leaf, `first` and `second` bound a range of items, the end excluded; in a joined branch
    // they are the indices of its two children.
    Branch leaf{{}, kNone, first, last, 0, true};
    for (int i = first; i < last; ++i) {
        Item& item = m_items[i];
        leaf.box.extend(item.point);
        item.quantized = GetMoveTypeFunc::quantized(item.point);
        // The item's place is final here, because halving is over for this range and joining moves
        // no items. `setOpen` depends on this link from target to item and leaf.
        m_targets[item.target] = {item.quantized, index, i};
    }
    m_branches.push_back(leaf);
    return index;
}

// Works with indices rather than references, since appending a branch may move the others in
// memory.
int MoveTargets::join(int first, int second)
{
    const auto index = static_cast<int>(m_branches.size());
    Branch branch{m_branches[first].box, kNone, first, second};
    branch.box.extend(m_branches[second].box);
    m_branches[first].parent = m_branches[second].parent = index;
    m_branches.push_back(branch);
    return index;
}

void MoveTargets::setOpen(int target, bool open)
{
    // Setting the same state twice must not count twice.
    if (std::exchange(m_items[m_targets[target].item].open, open) == open)
        return;
    for (int index = m_targets[target].leaf; index != kNone; index = m_branches[index].parent) {
        int& count = m_branches[index].openCount;
        count += open ? 1 : -1;
        // A leaf counts its open items, a joined branch its children that hold any. So the climb
        // goes on only when a count leaves or reaches 0: opening a second item in a leaf takes it
        // from 1 to 2, and the parent needs no change.
        if (count != (open ? 1 : 0))
            break;
    }
}

void MoveTargets::startSearch(Search& search, const ToolpathPoint& start, int root)
{
    search.queue.clear();
    search.horizon.reset(start);
    if (root != kNone)
        enqueue(search, {0, false, root});
}

// Distances are not negative, so their bits sort as they do. At equal distances branches come
// before targets, since they may hold a target with a lower index. The queue stays short, so
// keeping it sorted costs less than a heap does: the nearest step is taken from the back.
inline void MoveTargets::enqueue(Search& search, const Step& step)
{
    // The key has the distance in its upper 32 bits, then one bit for a target, then 31 bits of
    // index. At distance 1, branch 5 gets 0x3f80000000000005 and target 5 gets 0x3f80000080000005,
    // so the branch is taken first.
    std::uint32_t bits;
    std::memcpy(&bits, &step.distance, sizeof bits);
    const std::uint64_t packed = std::uint64_t{bits} << 32 | std::uint64_t{step.isTarget} << 31 |
                                 static_cast<unsigned>(step.index);
    // A new step lies beyond the one just taken, and mostly nearer that end of the queue than the
    // other, so its place is sought from there.
    auto& queue = search.queue;
    queue.emplace_back();
    auto place = queue.end() - 1;
    for (; place != queue.begin() && (place - 1)->key < packed; --place)
        *place = *(place - 1);
    *place = {packed, step.bearing};
}

MoveTargets::Step MoveTargets::takeNearest(Search& search)
{
    // Copied, not referenced, because the entry is removed next. The queue must not be empty.
    const auto [packed, bearing] = search.queue.back();
    search.queue.pop_back();

    Step step{0, (packed >> 31 & 1) != 0, static_cast<int>(packed & 0x7fffffff), bearing};
    const auto bits = static_cast<std::uint32_t>(packed >> 32);
    std::memcpy(&step.distance, &bits, sizeof bits);
    return step;
}

void MoveTargets::expand(Search& search, const Branch& branch, const ToolpathPoint& from) const
{
    if (branch.isLeaf) {
        const Horizon& horizon = search.horizon;
        for (int i = branch.first; i < branch.second; ++i) {
            const Item& item = m_items[i];
            if (!item.open)
                continue;
            // Stays unknown while nothing is blocked, which saves the division; `searchOutwards`
            // works it out later if a barrier has turned up by then.
            double bearing = kUnknownBearing;
            if (!horizon.isClear()) {
                bearing = horizon.bearingTo(item.quantized);
                if (horizon.hidesBearing(bearing))
                    continue;
            }
            // The distance is between the unrounded points but the bearing between rounded ones,
            // which is why the search allows for a rounding margin.
            enqueue(search,
                    {ToolpathPoint::distance2D(from, item.point), true, item.target, bearing});
        }
        return;
    }
    for (int child : {branch.first, branch.second}) {
        if (m_branches[child].openCount > 0)
            enqueue(search, {distanceTo(m_branches[child].box, from), false, child});
    }
}

// Covers the open targets of all polygons, with ties going to the lower index. It uses the member
// `m_search`, so calls on one object must not overlap, whereas the reachable searches take their
// own `Search` and can run side by side.
int MoveTargets::nearest(const ToolpathPoint& from)
{
    startSearch(m_search, from, static_cast<int>(m_branches.size()) - 1);
    while (!m_search.queue.empty()) {
        const Step step = takeNearest(m_search);
        // No box still queued is nearer than this target, so nothing in one can beat it.
        if (step.isTarget)
            return step.index;
        expand(m_search, m_branches[step.index], from);
    }
    return kNone;
}

template <class Judge>
void MoveTargets::searchOutwards(const ToolpathPoint& from, int polygonId, Search& search,
                                 Judge judge) const
{
    // A polygon without targets leaves the queue empty, and `judge` is not called.
    const auto root = m_rootOfPolygon.find(polygonId);
    startSearch(search, GetMoveTypeFunc::quantized(from),
                root == m_rootOfPolygon.end() ? kNone : root->second);

    Horizon& horizon = search.horizon;
    while (!search.queue.empty() && !horizon.hidesEverything()) {
        const Step step = takeNearest(search);
        // The radius has to be set before the horizon is asked or told anything in this step. It
        // stays short of the distance by the margin, as the rounded end may be nearer than the
        // queued distance says; near the start the difference is negative and counts as 0.
        horizon.advanceTo(step.distance - kRoundingMargin);
        if (!step.isTarget) {
            if (horizon.isClear() || !horizon.hides(m_branches[step.index].box, kRoundingMargin))
                expand(search, m_branches[step.index], from);
            continue;
        }

        // The eye has not moved since the target was queued, so a bearing found then stands.
        const ToolpathPoint& end = m_targets[step.index].quantized;
        // Asked again although `expand` did so, since barriers found after the target was queued
        // may hide it now.
        if (!horizon.isClear()) {
            const double bearing =
                step.bearing == kUnknownBearing ? horizon.bearingTo(end) : step.bearing;
            if (horizon.hidesBearing(bearing))
                continue;
        }
        if (!judge(step.index, end))
            return;
    }
}

// A `visit` that returns false ends the search; a blocked target is not visited, and the search
// goes on.
void MoveTargets::forEachReachable(const ToolpathPoint& from, int polygonId,
                                   const GetMoveTypeFunc& moveType,
                                   const std::function<bool(int)>& visit, Search& search) const
{
    const ToolpathPoint start = GetMoveTypeFunc::quantized(from);
    searchOutwards(from, polygonId, search, [&](int target, const ToolpathPoint& end) {
        if (const std::optional<Barrier> barrier = moveType.findBarrier(start, end)) {
            search.horizon.block(*barrier);
            return true;
        }
        return visit(target);
    });
}

void MoveTargets::forEachReachableEitherWay(const ToolpathPoint& from, int polygonId,
                                            const GetMoveTypeFunc& moveType,
                                            const std::function<void(int, bool, bool)>& visit,
                                            Search& search) const
{
    const ToolpathPoint start = GetMoveTypeFunc::quantized(from);
    searchOutwards(from, polygonId, search, [&](int target, const ToolpathPoint& end) {
        const auto [there, back] = moveType.findBarriers(start, end);
        // Whichever way it was found, a barrier lies between the eye and the target.
        if (there)
            search.horizon.block(*there);
        // Both ways often share a barrier, and following it once is enough.
        if (back && (!there || back->path != there->path || back->segment != there->segment))
            search.horizon.block(*back);
        // A target blocked one way only is still reported, with the flags telling which way is
        // free.
        if (!there || !back)
            visit(target, !there, !back);
        return true;
    });
}

} // namespace zoTLP
