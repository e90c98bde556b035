/*
 * Builds a tree over points by reordering one list of ids, so that each node owns a contiguous
 * stretch of it and its children divide that stretch. The constructor appends nodes breadth first,
 * while the loop that splits them runs on until it has passed the last one. The search takes nodes
 * from a queue ordered by the distance to their boxes.
 */
#include "Shapes/Spatial/Octree.h"

#include <queue>

#include <algorithm>
#include <numeric>

using namespace hyLinear;

namespace hyGeom {
namespace {

constexpr int kMaxPointsPerCell = 32;

double distance2ToBox(const Point& point, const Range3d& box)
{
    // On each axis at most one difference is positive: for a box from 2 to 5, point 7 gives a gap
    // of 2 and point 3 a gap of 0.
    Vector gap;
    for (int axis = 0; axis < 3; ++axis)
        gap[axis] = std::max({0.0, box.min[axis] - point[axis], point[axis] - box.max[axis]});
    return gap.length2();
}

} // namespace

Octree::Octree(const std::vector<PointFlt>& points) : m_ids(points.size())
{
    std::iota(m_ids.begin(), m_ids.end(), 0);
    addNode(points, 0, int(points.size()));
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        // A copy, because addChildren grows m_nodes and may move its elements.
        const Node node = m_nodes[i];
        const double extent = node.box.size().length();
        // Points that all coincide have an extent of 0 and could be split without end, so they
        // stay one leaf, however many they are.
        if (node.endId - node.firstId <= kMaxPointsPerCell || !std::isnormal(extent))
            continue;
        m_nodes[i].firstChild = int(m_nodes.size());
        addChildren(points, node.box.mid(), 0, node.firstId, node.endId);
        m_nodes[i].endChild = int(m_nodes.size());
    }
}

void Octree::addNode(const std::vector<PointFlt>& points, int firstId, int endId)
{
    if (firstId == endId)
        return;
    Range3d box;
    for (int i = firstId; i < endId; ++i)
        box.include(points[m_ids[i]]);
    m_nodes.push_back({box, firstId, endId});
}

// Halves the stretch once per axis, which ends in up to eight nodes, as addNode drops the empty
// ones.
void Octree::addChildren(const std::vector<PointFlt>& points, const Point& center, int axis,
                         int firstId, int endId)
{
    if (axis == 3)
        return addNode(points, firstId, endId);
    const auto high = std::partition(m_ids.begin() + firstId, m_ids.begin() + endId,
                                     [&](int id) { return points[id][axis] < center[axis]; });
    const int middle = int(high - m_ids.begin());
    addChildren(points, center, axis + 1, firstId, middle);
    addChildren(points, center, axis + 1, middle, endId);
}

void Octree::visitNearestFirst(const Point& point,
                               const std::function<bool(const Cell&)>& visit) const
{
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> nearest;
    const auto enqueue = [&](int node) {
        nearest.emplace(distance2ToBox(point, m_nodes[node].box), node);
    };
    if (!m_nodes.empty())
        enqueue(0);

    while (!nearest.empty()) {
        const auto [distance2, index] = nearest.top();
        nearest.pop();
        // A child's box lies within its parent's, so no child is nearer than its parent, and
        // leaves leave the queue in order of distance.
        const Node& node = m_nodes[index];
        for (int child = node.firstChild; child < node.endChild; ++child)
            enqueue(child);
        const IndexSpan ids{m_ids.data() + node.firstId, m_ids.data() + node.endId};
        if (node.firstChild == node.endChild && !visit({node.box, ids, distance2}))
            return;
    }
}

} // namespace hyGeom
