#include "Toolpath/Connect/ImprovePath.h"

#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Connect/MoveTargets.h"
#include "Toolpath/Debug/Log.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

using namespace zoTLP;

namespace {

// A swap takes the moves inside its range to cost the same both ways, which the directional cache
// does not promise, so swaps can undo one another for ever. This many passes may fail to lower the
// cost.
constexpr int kMaxFruitlessPasses = 4;

// The move from an end of the node at one position to an end of the node at another.
MoveType classifyMove(const Path& path, size_t from, bool fromExit, size_t to, bool toExit,
                      GetMoveTypeFunc& moveType)
{
    const Node& a = *path.at(from);
    const Node& b = *path.at(to);
    return moveType(fromExit ? a.exit() : a.entry(), toExit ? b.exit() : b.entry(), a.getMetadata(),
                    b.getMetadata(), true);
}

// Two positions of lo..hi that bar reversing any range that takes them both in: a node and one
// before it that it depends on, or a node that may not be reversed, given twice.
std::optional<std::pair<size_t, size_t>> findBar(const Graph& graph, const Path& path, size_t lo,
                                                 size_t hi)
{
    const auto first = path.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto last = path.begin() + static_cast<std::ptrdiff_t>(hi) + 1;
    if (const auto ordered = graph.dependencies.findOrdered(first, last))
        return std::pair(lo + ordered->first, lo + ordered->second);
    // The last such node, which bars the most of the ranges that begin further on.
    const auto fixed =
        std::find_if_not(std::make_reverse_iterator(last), std::make_reverse_iterator(first),
                         std::mem_fn(&Node::isReversible));
    if (fixed.base() == first)
        return std::nullopt;
    const size_t at = lo + static_cast<size_t>(fixed.base() - first) - 1;
    return std::pair(at, at);
}

// As `trySwap`, given the moves a-b and c-d that the path makes now, and asking `moveOf` as
// `classifyMove` about the others and `mayReverse` as `canReverse`.
template <class MoveOf, class MayReverse>
bool swapIfCheaper(Graph& graph, Path& path, size_t a, size_t b, size_t c, size_t d, MoveType ab,
                   MoveType cd, MoveOf moveOf, MayReverse mayReverse);

// Runs swap passes without trying every pair. A swap can only gain if one of its two new moves is
// not Dry, and which ends of nodes are within such a move of each other does not change with the
// order. It can only gain, too, if one of the two moves that it replaces is not Wet. Most moves
// are Wet, so only the ends of the moves that are not Wet, now or before, are listed, each with the
// ends that it reaches and those that reach it. A look from a move that is not Wet goes through
// its two ends' lists, and a look from a Wet one through the listed ends that its ends reach.
class SwapPasses {
public:
    SwapPasses(Graph& graph, Path& path, const hyUtil::ThreadPool& pool)
        : m_graph(graph), m_path(path), m_places(path.size()), m_targets(listEnds()),
          m_reachableListed(m_ends.size()), m_looks(path.size())
    {
        for (int end = 0; end < static_cast<int>(m_ends.size()); ++end)
            m_targets.setOpen(end, true);
        std::vector<int> unlisted;
        for (size_t position = 0; position + 1 < m_path.size(); ++position)
            addEndsIfNotWet(position, unlisted);
        listEndsOf(unlisted, pool);
    }

    size_t runPass()
    {
        size_t swaps = 0;
        for (size_t i = 0; i + 2 < m_path.size(); ++i) {
            if (findsNothingNew(i))
                continue;
            const size_t swapsBefore = m_swapped.size();
            for (std::optional<size_t> j = swapOnce(i, i + 1); j; j = swapOnce(i, *j + 1))
                ++swaps;
            m_looks[i] = m_swapped.size() == swapsBefore ? Look{swapsBefore, m_reach} : Look{};
        }
        return swaps;
    }

    // As `Path::cost`.
    double cost()
    {
        double sum = 0;
        for (size_t position = 0; position + 1 < m_path.size(); ++position)
            sum += penaltyOf(moveAfter(position));
        return sum;
    }

private:
    // A node has two ends, which exchange their roles when it is reversed; a loop has one.
    struct End {
        const Node* node;
        ToolpathPoint point;
        // Once listed, the ends that a move from here reaches without a barrier, and, sorted, the
        // ends from which a move reaches here.
        bool isListed = false;
        std::vector<int> reachable{};
        std::vector<int> reachedFrom{};
        // The end to which the path last led from here, and the class of that move.
        int successor = MoveTargets::kNone;
        MoveType move = MoveType::Dry;
    };
    // The last look from a position that found no swap: how many swaps had been made before it,
    // and the last position that it took into account.
    struct Look {
        static constexpr size_t kNone = static_cast<size_t>(-1);

        size_t swapsBefore = kNone;
        size_t reach = 0;
    };
    struct Place {
        size_t position;
        // While the node is anchored as it was at first.
        int firstAnchor;
        int entryEnd;
        int exitEnd;
    };

    std::vector<MoveTargets::Target> listEnds()
    {
        std::vector<MoveTargets::Target> targets;
        const auto addEnd = [&](const Node* node, const ToolpathPoint& point) {
            m_ends.push_back({node, point});
            targets.push_back({point, node->getMetadata().polygonId});
            return static_cast<int>(m_ends.size()) - 1;
        };
        for (size_t position = 0; position < m_path.size(); ++position) {
            const Node* node = m_path[position];
            const int entry = addEnd(node, node->entry());
            const bool isLoop = ToolpathPoint::distance2D(node->entry(), node->exit()) == 0;
            m_places.at(node->id) = {position, node->ptIndex, entry,
                                     isLoop ? entry : addEnd(node, node->exit())};
        }
        return targets;
    }

    int endOf(const Node* node, bool exit) const
    {
        const Place& place = m_places[node->id];
        return exit == (node->ptIndex == place.firstAnchor) ? place.exitEnd : place.entryEnd;
    }

    // Notes the ends of the move after `position`, if it is not Wet, among those to list. A move
    // between listed ends needs no look.
    void addEndsIfNotWet(size_t position, std::vector<int>& unlisted)
    {
        const int ends[] = {endOf(m_path[position], true), endOf(m_path[position + 1], false)};
        if ((m_ends[ends[0]].isListed && m_ends[ends[1]].isListed) ||
            moveAfter(position) == MoveType::Wet)
            return;
        for (const int end : ends) {
            if (!std::exchange(m_ends[end].isListed, true))
                unlisted.push_back(end);
        }
    }

    // The lists of one end depend on that end alone, as all targets stay open, so those known at
    // the start are made side by side.
    class ListEnds : public hyUtil::ThreadedAlg {
    public:
        ListEnds(SwapPasses& passes, const std::vector<int>& ends) : m_passes(passes), m_which(ends)
        {}

        void threadFunc(int job, int jobCount) override
        {
            const hyUtil::JobRange range(m_which.size(), job, jobCount);
            MoveTargets::Search search;
            for (size_t index = range.begin; index < range.end; ++index)
                m_passes.findReach(m_passes.m_ends[m_which[index]], search);
        }

    private:
        SwapPasses& m_passes;
        const std::vector<int>& m_which;
    };

    void findReach(End& end, MoveTargets::Search& search) const
    {
        m_targets.forEachReachableEitherWay(
            end.point, end.node->getMetadata().polygonId, *m_graph.moveType,
            [&](int target, bool there, bool back) {
                if (there)
                    end.reachable.push_back(target);
                if (back)
                    end.reachedFrom.push_back(target);
            },
            search);
        std::sort(end.reachedFrom.begin(), end.reachedFrom.end());
    }

    void listEndsOf(const std::vector<int>& ends, const hyUtil::ThreadPool& pool)
    {
        ListEnds algorithm(*this, ends);
        pool.run(algorithm);
        for (const int end : ends)
            noteListed(end);
    }

    void noteListed(int end)
    {
        for (const int from : m_ends[end].reachedFrom)
            m_reachableListed[from].push_back(end);
    }

    // Lists the ends of those moves from positions first..last that are not Wet and not listed yet.
    void listNewEnds(size_t first, size_t last)
    {
        m_unlisted.clear();
        for (size_t position = first; position <= last; ++position)
            addEndsIfNotWet(position, m_unlisted);
        for (const int end : m_unlisted) {
            findReach(m_ends[end], m_search);
            noteListed(end);
        }
    }

    // As `classifyMove`. Within the passes nothing is appended to the obstacles, so the same move
    // asked about again gets the same answer and adds nothing to the cache: only a move not asked
    // about before needs asking.
    MoveType moveOf(size_t from, bool fromExit, size_t to, bool toExit)
    {
        const auto endAt = [&](size_t position, bool exit) {
            return static_cast<std::uint32_t>(endOf(m_path[position], exit));
        };
        const std::uint64_t move = std::uint64_t(endAt(from, fromExit)) << 32 | endAt(to, toExit);
        const auto [known, isNew] = m_moves.try_emplace(move);
        if (isNew)
            known->second = classifyMove(m_path, from, fromExit, to, toExit, *m_graph.moveType);
        return known->second;
    }
    // The move that the path makes from the node at `position`, looked up only when it changes.
    MoveType moveAfter(size_t position)
    {
        End& from = m_ends[endOf(m_path[position], true)];
        const int to = endOf(m_path[position + 1], false);
        if (std::exchange(from.successor, to) != to)
            from.move = moveOf(position, true, position + 1, false);
        return from.move;
    }

    // As `canReverse`. Most ranges that fail take in the bar that the last one found.
    bool mayReverse(size_t lo, size_t hi)
    {
        if (!m_bar || lo > m_bar->first || m_bar->second > hi)
            m_bar = findBar(m_graph, m_path, lo, hi);
        return !m_bar;
    }

    double penaltyOf(MoveType type) const { return m_graph.moveType->penaltyOf(type); }

    // A look from i depends on the nodes from i to those within reach of its two nodes, and on
    // the node after each. While no swap has changed that stretch since the last look found no
    // swap, another look would find none either.
    bool findsNothingNew(size_t i) const
    {
        const Look& look = m_looks[i];
        if (look.swapsBefore == Look::kNone)
            return false;
        return std::none_of(m_swapped.begin() + static_cast<std::ptrdiff_t>(look.swapsBefore),
                            m_swapped.end(), [&](const std::pair<size_t, size_t>& range) {
                                return range.first <= look.reach && range.second >= i;
                            });
    }

    // Notes the range ends j for which the like end of the node at j + shift is within reach, with
    // the most that a move there could save against a Dry one.
    void addCandidates(size_t position, bool exit, size_t firstJ, size_t shift)
    {
        const Node* node = m_path[position];
        for (int end : m_ends[endOf(node, exit)].reachable) {
            const Node* other = m_ends[end].node;
            const size_t at = m_places[other->id].position;
            m_reach = std::max(m_reach, at + 1);
            if (at < firstJ + shift || at + 1 >= m_path.size() + shift || endOf(other, exit) != end)
                continue;
            m_candidates.emplace_back(at - shift, savingOf(node, other));
        }
    }

    double savingOf(const Node* from, const Node* to) const
    {
        const MoveType best = joinsLikeFills(from->getMetadata(), to->getMetadata())
                                  ? MoveType::Wet
                                  : MoveType::Leaky;
        return penaltyOf(MoveType::Dry) - penaltyOf(best);
    }

    // After a Wet move from i, a swap can only gain by replacing a move from j that is not Wet by
    // two that are not Dry: the like ends of the nodes at j and j + 1 are both within reach. Those
    // ends are listed, and the ends that reach them too.
    void addCandidatesAfterWet(size_t i, size_t firstJ)
    {
        const Node* a = m_path[i];
        const Node* b = m_path[i + 1];
        const int entry = endOf(b, false);
        for (const int end : m_reachableListed[endOf(a, true)]) {
            const Node* c = m_ends[end].node;
            const size_t j = m_places[c->id].position;
            if (j < firstJ || j + 1 >= m_path.size() || endOf(c, true) != end ||
                moveAfter(j) == MoveType::Wet)
                continue;
            const Node* d = m_path[j + 1];
            const std::vector<int>& reachers = m_ends[endOf(d, false)].reachedFrom;
            if (!std::binary_search(reachers.begin(), reachers.end(), entry))
                continue;
            m_candidates.emplace_back(j, savingOf(a, c));
            m_candidates.emplace_back(j, savingOf(b, d));
        }
    }

    // Makes the first swap of a range i + 1..j with j at least `firstJ`, and returns that j.
    std::optional<size_t> swapOnce(size_t i, size_t firstJ)
    {
        m_candidates.clear();
        if (moveAfter(i) == MoveType::Wet) {
            addCandidatesAfterWet(i, firstJ);
            // Which moves are Wet may change anywhere further on.
            m_reach = m_path.size();
        } else {
            m_reach = i + 1;
            addCandidates(i, true, firstJ, 0);
            addCandidates(i + 1, false, firstJ, 1);
        }
        std::sort(m_candidates.begin(), m_candidates.end());
        const auto classify = [this](auto... move) { return moveOf(move...); };
        const auto mayReverse = [this](size_t lo, size_t hi) { return this->mayReverse(lo, hi); };

        for (auto candidate = m_candidates.begin(); candidate != m_candidates.end();) {
            const size_t j = candidate->first;
            double leastPenalty = 2 * penaltyOf(MoveType::Dry);
            for (; candidate != m_candidates.end() && candidate->first == j; ++candidate)
                leastPenalty -= candidate->second;
            const MoveType ab = moveAfter(i);
            const MoveType cd = moveAfter(j);
            if (penaltyOf(ab) + penaltyOf(cd) <= leastPenalty ||
                !swapIfCheaper(m_graph, m_path, i, i + 1, j, j + 1, ab, cd, classify, mayReverse))
                continue;
            for (size_t position = i + 1; position <= j; ++position)
                m_places[m_path[position]->id].position = position;
            listNewEnds(i, j);
            m_swapped.emplace_back(i + 1, j);
            return j;
        }
        return std::nullopt;
    }

    Graph& m_graph;
    Path& m_path;
    std::vector<End> m_ends;
    std::vector<Place> m_places; // by node id
    MoveTargets m_targets;
    // By end: the listed ends that a move from it reaches.
    std::vector<std::vector<int>> m_reachableListed;
    MoveTargets::Search m_search;
    std::vector<int> m_unlisted;
    std::vector<std::pair<size_t, double>> m_candidates;
    // The last position that the current look takes into account.
    size_t m_reach = 0;
    std::vector<Look> m_looks;                           // by position
    std::vector<std::pair<size_t, size_t>> m_swapped;    // the ranges reversed, in order
    std::unordered_map<std::uint64_t, MoveType> m_moves; // by the ends that they join
    // Stands until the path changes, which it does only where no bar was found.
    std::optional<std::pair<size_t, size_t>> m_bar;
};

void reverseRange(Path& path, size_t lo, size_t hi)
{
    for (; lo < hi; ++lo, --hi) {
        path[lo]->reverse();
        path[hi]->reverse();
        std::swap(path[lo], path[hi]);
    }
    if (lo == hi)
        path[lo]->reverse();
}

} // namespace

size_t improvePath(Graph& graph, Path& path, const hyUtil::ThreadPool& pool)
{
    SwapPasses passes(graph, path, pool);
    size_t total = 0;
    double lowestCost = std::numeric_limits<double>::infinity();
    for (int fruitless = 0; fruitless < kMaxFruitlessPasses;) {
        const size_t swaps = passes.runPass();
        if (swaps == 0)
            break;
        total += swaps;
        if (const double cost = passes.cost(); cost < lowestCost)
            lowestCost = cost;
        else
            ++fruitless;
    }
    return total;
}

bool trySwap(Graph& graph, Path& path, size_t a, size_t b, size_t c, size_t d)
{
    GetMoveTypeFunc& moveType = *graph.moveType;
    const MoveType ab = moveBetween(*path.at(a), *path.at(b), moveType);
    const MoveType cd = moveBetween(*path.at(c), *path.at(d), moveType);
    return swapIfCheaper(
        graph, path, a, b, c, d, ab, cd,
        [&](size_t from, bool fromExit, size_t to, bool toExit) {
            return classifyMove(path, from, fromExit, to, toExit, moveType);
        },
        [&](size_t lo, size_t hi) { return canReverse(graph, path, lo, hi); });
}

namespace {

template <class MoveOf, class MayReverse>
bool swapIfCheaper(Graph& graph, Path& path, size_t a, size_t b, size_t c, size_t d, MoveType ab,
                   MoveType cd, MoveOf moveOf, MayReverse mayReverse)
{
    const Node &nodeA = *path.at(a), &nodeB = *path.at(b), &nodeC = *path.at(c),
               &nodeD = *path.at(d);
    GetMoveTypeFunc& moveType = *graph.moveType;
    if (ab == MoveType::Wet && cd == MoveType::Wet)
        return false;

    const MoveType ac = moveOf(a, true, c, true);
    const MoveType bd = moveOf(b, false, d, false);
    const auto penalty = [&](MoveType type) { return moveType.penaltyOf(type); };
    if (penalty(ab) + penalty(cd) <= penalty(ac) + penalty(bd))
        return false;

    const size_t lo = std::min(b, c);
    const size_t hi = std::max(b, c);
    if (!mayReverse(lo, hi)) {
        TP_LOG("CONNECT", 3) << "Unable to swap nodes because of dependency\n";
        return false;
    }

    TP_LOG("CONNECT", 3) << "Trying swap: prev=" << nodeA.id << "->" << nodeB.id << " ("
                         << penalty(ab) << ") " << nodeC.id << "->" << nodeD.id << " ("
                         << penalty(cd) << ")\n  vs " << nodeA.id << "->" << nodeC.id << " ("
                         << penalty(ac) << ") " << nodeB.id << "->" << nodeD.id << " ("
                         << penalty(bd) << ")\n";
    TP_LOG("CONNECT", 3) << "  swapping!\n  old path: " << path << '\n';
    reverseRange(path, lo, hi);
    TP_LOG("CONNECT", 3) << "new path: " << path << '\n';
    return true;
}

} // namespace

bool canReverse(const Graph& graph, const Path& path, size_t lo, size_t hi)
{
    return !findBar(graph, path, lo, hi);
}
