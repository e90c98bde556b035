// A fixed set of points, sorted into nested boxes for nearest-point searches. A point's id is its
// position in the list that the tree was made from.
#pragma once

#include "Keel/Linear/Range.h"
#include "Keel/Reference.h"
#include "Shapes/IndexSpan.h"

#include <functional>
#include <vector>

namespace hyGeom {

class Octree : public hyThread::ReferenceCount {
public:
    struct Cell {
        hyLinear::Range3d box;
        IndexSpan ids;
        double distance2; // From the query point to the box.
    };

    explicit Octree(const std::vector<hyLinear::PointFlt>& points);

    // Visits the cells that hold points, nearest first, until `visit` returns false.
    void visitNearestFirst(const hyLinear::Point& point,
                           const std::function<bool(const Cell&)>& visit) const;

private:
    struct Node {
        hyLinear::Range3d box; // Tight around its points.
        int firstId = 0, endId = 0;
        int firstChild = 0, endChild = 0;
    };

    void addNode(const std::vector<hyLinear::PointFlt>& points, int firstId, int endId);
    void addChildren(const std::vector<hyLinear::PointFlt>& points, const hyLinear::Point& center,
                     int axis, int firstId, int endId);

    std::vector<Node> m_nodes;
    std::vector<int> m_ids;
};

} // namespace hyGeom
