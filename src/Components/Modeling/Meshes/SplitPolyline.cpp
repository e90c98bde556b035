/*
 * Cuts a closed profile into chains that have axis points only at their ends. The constructor sets
 * the radius of near-axis points to 0 and sorts their indices by height. `split` then walks the
 * loop forwards between those indices through gatherPoints, which relies on the exact zeros to
 * leave out axis points on the way.
 */
#include "Modeling/Meshes/SplitPolyline.h"

#include <map>

using namespace hyLinear;

namespace hyModeling {

SplitPolyline::SplitPolyline(const hyGeom::Polyline2d& profile) : m_points(profile.getPoints())
{
    std::map<double, int> indexAtHeight;
    for (int i = 0; i < int(m_points.size()); ++i) {
        if (m_points[i].x < epsilonTolFlt) {
            m_points[i].x = 0;
            // Keeps the first index at a height. A later point there still has its radius set to
            // 0, so gatherPoints skips it.
            indexAtHeight.emplace(m_points[i].y, i);
        }
    }
    for (const auto& [height, index] : indexAtHeight)
        m_axisIndices.push_back(index);
    dropInsidesOfAxisRuns();
}

std::vector<SplitPolyline::Piece> SplitPolyline::split() const
{
    if (m_axisIndices.empty())
        return {{m_points, false, false}};

    std::vector<Piece> pieces{
        {gatherPoints(m_axisIndices.front(), m_axisIndices.back()), true, true}};
    if (m_axisIndices.size() == 1) {
        // The loop leaves its one pole and comes back to it.
        pieces.front().points.pop_back();
        pieces.front().endsOnAxis = false;
    }
    // With axis indices 0, 5, 3 by height in a loop of seven points, the first piece is 0 1 2 3,
    // and these are 5 6 0 and 3 4 5.
    for (std::size_t i = 1; i < m_axisIndices.size(); ++i) {
        std::vector<Point2> points = gatherPoints(m_axisIndices[i], m_axisIndices[i - 1]);
        if (points.size() > 2)
            pieces.push_back({std::move(points), true, true});
    }
    return pieces;
}

void SplitPolyline::dropInsidesOfAxisRuns()
{
    const std::vector<int> all = std::move(m_axisIndices);
    m_axisIndices.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Compares neighbours in the unfiltered list: of 7, 6, 5 only the 6 is dropped.
        const bool isInside = i > 0 && i + 1 < all.size() && std::abs(all[i] - all[i - 1]) == 1 &&
                              std::abs(all[i + 1] - all[i]) == 1;
        if (!isInside)
            m_axisIndices.push_back(all[i]);
    }
}

std::vector<Point2> SplitPolyline::gatherPoints(int from, int to) const
{
    const int count = int(m_points.size());
    std::vector<Point2> points{m_points[from]};
    for (int i = (from + 1) % count; i != to; i = (i + 1) % count) {
        if (m_points[i].x > 0)
            points.push_back(m_points[i]);
    }
    points.push_back(m_points[to]);
    return points;
}

} // namespace hyModeling
