/*
 * Holds each entry twice, in a set sorted by height and in square columns seen from above. The two
 * must change together, so a repeated insert leaves both alone. Erasing finds the entry through
 * the node's present position in the graph, which must still be that of its insertion.
 */
#include "Slicer/Supports/Tree/OpenNodes.h"

#include <algorithm>

namespace zoSLC {

OpenNodes::Cell OpenNodes::cellOf(const hyLinear::Point& point) const
{
    return {std::floor(point.x / m_reach), std::floor(point.y / m_reach)};
}

void OpenNodes::insert(Node node)
{
    const Entry entry{m_graph.point(node), node};
    if (m_byHeight.insert(entry).second)
        m_byCell[cellOf(entry.point)].push_back(entry);
}

void OpenNodes::erase(Node node)
{
    const Entry entry{m_graph.point(node), node};
    m_byHeight.erase(entry);
    std::vector<Entry>& cell = m_byCell[cellOf(entry.point)];
    const auto isErased = [&](const Entry& other) { return other.node == node; };
    cell.erase(std::remove_if(cell.begin(), cell.end(), isErased), cell.end());
}

std::vector<OpenNodes::Node> OpenNodes::neighboursOf(Node node) const
{
    const hyLinear::Point& centre = m_graph.point(node);
    const auto [x, y] = cellOf(centre);
    std::vector<std::pair<double, Entry>> near;
    // A column is as wide as the reach, so these nine hold every neighbour; offset 5, for
    // instance, gives x + 1 and y + 0.
    for (int offset = 0; offset < 9; ++offset) {
        const auto cell = m_byCell.find({x + offset % 3 - 1, y + offset / 3 - 1});
        if (cell == m_byCell.end())
            continue;
        for (const Entry& entry : cell->second) {
            const double squared = distance2(entry.point, centre);
            if (squared <= m_reach * m_reach && entry.node != node)
                near.emplace_back(squared, entry);
        }
    }
    std::sort(near.begin(), near.end());

    std::vector<Node> nodes;
    for (const auto& [squared, entry] : near)
        nodes.push_back(entry.node);
    return nodes;
}

} // namespace zoSLC
