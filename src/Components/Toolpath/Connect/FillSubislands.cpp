#include "Toolpath/Connect/FillSubislands.h"

#include "Keel/Linear/Scalar.h"
#include "Toolpath/Connect/MoveTargets.h"
#include "Toolpath/Debug/Log.h"

#include <algorithm>
#include <limits>

using namespace zoTLP;

namespace {

constexpr int kNone = MoveTargets::kNone;

// From one side of the fill to the other, at right angles to its longest line.
ToolpathSelection sortedAcross(const ToolpathSelection& fills)
{
    const double turn = hyLinear::kPi / 2 - calculateFillAngle(fills);
    TP_LOG("CONNECT", 3) << "Found fill angle=" << hyLinear::toDegrees(turn) << '\n';
    const double angle = static_cast<float>(turn);
    const float cosSin[] = {static_cast<float>(std::cos(angle)),
                            static_cast<float>(std::sin(angle))};

    std::vector<std::pair<float, size_t>> order;
    order.reserve(fills.size());
    for (const Toolpath* fill : fills) {
        float leftmost = std::numeric_limits<float>::max();
        for (ToolpathPoint point : fill->points) {
            point.rotateXY(cosSin, 0, 0);
            leftmost = std::min(leftmost, point.x);
        }
        order.emplace_back(leftmost, order.size());
    }
    std::sort(order.begin(), order.end());

    ToolpathSelection lines;
    lines.reserve(fills.size());
    for (const auto& [leftmost, index] : order)
        lines.push_back(fills[index]);
    return lines;
}

// The lines that are in no subisland yet. End 2n is the first point of line n, end 2n + 1 its last.
class RemainingLines {
public:
    RemainingLines(const ToolpathSelection& lines, GetMoveTypeFunc& moveType)
        : m_lines(lines), m_moveType(moveType), m_ends(endsOf(lines)), m_isTaken(lines.size()),
          m_count(lines.size())
    {
        for (int end = 0; end < static_cast<int>(2 * lines.size()); ++end)
            m_ends.setOpen(end, true);
    }

    bool contains(int line) const { return !m_isTaken[line]; }

    // The joins of a subisland become obstacles only once it is closed, so until then its two
    // zigzags keep their own.
    void beginChain()
    {
        for (std::vector<Toolpath>& joins : m_zigzagJoins)
            joins.clear();
    }

    void take(int line)
    {
        m_isTaken[line] = true;
        --m_count;
        m_ends.setOpen(2 * line, false);
        m_ends.setOpen(2 * line + 1, false);
    }

    // The line that lies alongside `line`: the one whose two ends are the nearest to its two ends.
    // It is named by its end that the Wet move from the first point of `line` reaches.
    int findNearestFillEnd(int line)
    {
        if (m_count == 0)
            return kNone;

        int nearest[2];
        for (int side : {0, 1}) {
            nearest[side] = findNearestEndpoint(2 * line + side);
            if (nearest[side] == kNone) {
                TP_LOG("CONNECT", 3)
                    << "Search for nearest fill line from " << line
                    << " found no wet moves found from endpoint " << side + 1 << '\n';
                return kNone;
            }
        }

        const int found = nearest[0] / 2;
        if (found == nearest[1] / 2 && pointOf(nearest[0]) != pointOf(nearest[1])) {
            TP_LOG("CONNECT", 3) << "Search for nearest fill line found fill: " << found << '\n';
            for (int side : {0, 1})
                m_zigzagJoins[side].push_back(moveOnGrid(2 * line + side, nearest[side]));
            // Each zigzag stands on the far end of the next line from where it came in.
            if (nearest[0] % 2 == 0)
                std::swap(m_zigzagJoins[0], m_zigzagJoins[1]);
            return nearest[0];
        }
        const auto gapAt = [&](int side) {
            return ToolpathPoint::distance2D(pointOf(2 * line + side), pointOf(nearest[side]));
        };
        TP_LOG("CONNECT", 3) << "Search for nearest fill line from " << line
                             << " found no result because ends match different fill lines: "
                             << found << " (" << gapAt(0) << ") " << nearest[1] / 2 << " ("
                             << gapAt(1) << ")\n";
        return kNone;
    }

private:
    // The polygon of a line's candidates is taken to be its own.
    static constexpr int kAnyPolygon = 0;

    static std::vector<MoveTargets::Target> endsOf(const ToolpathSelection& lines)
    {
        std::vector<MoveTargets::Target> ends;
        ends.reserve(2 * lines.size());
        for (const Toolpath* line : lines) {
            ends.push_back({line->points.front(), kAnyPolygon});
            ends.push_back({line->points.back(), kAnyPolygon});
        }
        return ends;
    }

    const ToolpathPoint& pointOf(int end) const
    {
        const Toolpath& line = *m_lines[end / 2];
        return end % 2 == 0 ? line.points.front() : line.points.back();
    }

    // As the classifier judges moves, so that joins that follow one another meet exactly.
    Toolpath moveOnGrid(int from, int to) const
    {
        return {GetMoveTypeFunc::quantized(pointOf(from)), GetMoveTypeFunc::quantized(pointOf(to))};
    }

    // `from` is an end of the chain's last line.
    bool crossesOwnZigzag(int from, int to) const
    {
        const Toolpath move = moveOnGrid(from, to);
        const std::vector<Toolpath>& joins = m_zigzagJoins[from % 2];
        return std::any_of(joins.begin(), joins.end(), [&](const Toolpath& join) {
            return segmentsIntersect(move, 0, 1, join, 0, 1);
        });
    }

    // The nearest end that a Wet move reaches without crossing a join made before it in its
    // zigzag.
    int findNearestEndpoint(int from)
    {
        const ToolpathMetadata& metadata = m_lines[from / 2]->metadata;
        int found = kNone;
        const auto goesOn = [&](int end) {
            if (m_moveType.classifyClearMove(pointOf(from), pointOf(end), metadata, metadata,
                                             true) == MoveType::Wet &&
                !crossesOwnZigzag(from, end))
                found = end;
            return found == kNone;
        };
        m_ends.forEachReachable(pointOf(from), kAnyPolygon, m_moveType, std::cref(goesOn));
        return found;
    }

    const ToolpathSelection& m_lines;
    GetMoveTypeFunc& m_moveType;
    MoveTargets m_ends;
    std::vector<bool> m_isTaken;
    size_t m_count;
    // Of the zigzag that stands on the first point of the chain's last line, and on its last.
    std::vector<Toolpath> m_zigzagJoins[2];
};

FillSubisland closeSubisland(const ToolpathSelection& lines, const std::vector<int>& chain,
                             GetMoveTypeFunc& moveType)
{
    ToolpathGroup joins;
    joins.toolpaths.reserve(2 * (chain.size() - 1));
    FillSubisland subisland{connectFillLines(lines, chain, true, joins),
                            connectFillLines(lines, chain, false, joins)};
    moveType.appendToLeakyCross(std::move(joins));

    if (isLogOn("CONNECT", 3)) {
        std::ostream& log = beginLogLine("CONNECT") << "Found fill subisland=";
        for (int end : chain)
            log << end / 2 << ' ';
        log << '\n';
    }
    return subisland;
}

} // namespace

std::vector<FillSubisland> connectFillIsland(const ToolpathSelection& fills,
                                             GetMoveTypeFunc* moveType)
{
    if (fills.empty())
        return {};
    const ToolpathSelection lines = sortedAcross(fills);
    RemainingLines remaining(lines, *moveType);

    std::vector<FillSubisland> subislands;
    std::vector<int> chain;
    for (int first = 0; first < static_cast<int>(lines.size()); ++first) {
        if (!remaining.contains(first))
            continue;
        chain.clear();
        remaining.beginChain();
        for (int end = 2 * first; end != kNone; end = remaining.findNearestFillEnd(end / 2)) {
            remaining.take(end / 2);
            chain.push_back(end);
            TP_LOG("CONNECT", 3) << "Adding fill to current subisland id=" << end / 2 << ": "
                                 << *lines[end / 2] << '\n';
        }
        subislands.push_back(closeSubisland(lines, chain, *moveType));
    }
    return subislands;
}

double calculateFillAngle(const ToolpathSelection& fills)
{
    const Toolpath* longest = nullptr;
    float greatestLength = 0;
    for (const Toolpath* fill : fills) {
        const auto length = static_cast<float>(fill->calculateLength());
        if (!longest || length > greatestLength) {
            longest = fill;
            greatestLength = length;
        }
    }
    if (!longest)
        return 0;
    const ToolpathPoint& first = longest->points.front();
    const ToolpathPoint& last = longest->points.back();
    return std::atan2(last.y - first.y, last.x - first.x);
}

Toolpath connectFillLines(const ToolpathSelection& lines, const std::vector<int>& chain,
                          bool forward, ToolpathGroup& joins)
{
    TP_LOG("CONNECT", 1) << "Connecting fill subisland of size " << chain.size() << '\n';
    Toolpath joined;
    joined.metadata = lines.front()->metadata;
    joined.points.reserve(2 * chain.size());

    // The nearer end of the next line may lie across a perimeter or another line: only the end
    // that the search reached by a Wet move from where the zigzag stands is safe to join.
    bool asDrawn = forward;
    for (size_t step = 0; step < chain.size(); ++step) {
        const std::vector<ToolpathPoint>& points = lines[chain[step] / 2]->points;
        bool sharesJoint = false;
        if (step > 0) {
            const bool standsOnFirstPoint = !asDrawn;
            const bool metAtFirstPoint = chain[step] % 2 == 0;
            asDrawn = standsOnFirstPoint == metAtFirstPoint;
            const ToolpathPoint& end = joined.points.back();
            const ToolpathPoint& entry = asDrawn ? points.front() : points.back();
            sharesJoint = entry == end;
            joins.push_back(Toolpath{end, entry});
        }
        if (asDrawn)
            joined.points.insert(joined.points.end(), points.begin() + sharesJoint, points.end());
        else
            joined.points.insert(joined.points.end(), points.rbegin() + sharesJoint, points.rend());
    }
    TP_LOG("CONNECT", 3) << "Connected fill lines: " << joined << '\n';
    return joined;
}
