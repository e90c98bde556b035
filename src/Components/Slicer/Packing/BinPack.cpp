/*
 * Places rectangles one at a time at the bottom left corner of a free rectangle, upright or
 * turned, wherever the chosen heuristic scores lowest. Each placement splits the free rectangles
 * it overlaps into their remainders and prunes those that lie inside others. The list of used
 * rectangles only feeds the contact score and the occupancy; whether something fits is decided by
 * the free list alone, so both lists must change together in placeRect. The fixed-point helpers at
 * the end let callers express lengths as the integers used here.
 */
#include "Slicer/Packing/BinPack.h"

#include <algorithm>

namespace zoSLC {
namespace {

using Rect = BinPack::Rect;

constexpr double kFixedPointOne = 1 << 20;
// Scaled by 2^20 this is 2^30, so the sum of two lengths that are in range still fits in an int.
constexpr double kFixedPointLimit = 1024.0;

int right(const Rect& rect)
{
    return rect.x + rect.width;
}

int top(const Rect& rect)
{
    return rect.y + rect.height;
}

int64_t area(const Rect& rect)
{
    return int64_t(rect.width) * rect.height;
}

bool overlap(const Rect& a, const Rect& b)
{
    // Strict comparisons, because the far edges are exclusive: rectangles that merely touch do not
    // overlap.
    return a.x < right(b) && b.x < right(a) && a.y < top(b) && b.y < top(a);
}

bool isContainedIn(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && right(inner) <= right(outer) &&
           top(inner) <= top(outer);
}

int commonLength(int aStart, int aEnd, int bStart, int bEnd)
{
    return std::max(0, std::min(aEnd, bEnd) - std::max(aStart, bStart));
}

// The maximal rectangles that are left of `free` around `used`; they overlap one another.
void appendRemainders(const Rect& free, const Rect& used, std::vector<Rect>& out)
{
    // With a 4 x 3 rectangle placed in the corner of a free 10 x 10 one, this leaves {0, 3, 10, 7}
    // and {4, 0, 6, 10}, which share the region beyond both of its edges.
    if (used.y > free.y)
        out.push_back({free.x, free.y, free.width, used.y - free.y});
    if (top(used) < top(free))
        out.push_back({free.x, top(used), free.width, top(free) - top(used)});
    if (used.x > free.x)
        out.push_back({free.x, free.y, used.x - free.x, free.height});
    if (right(used) < right(free))
        out.push_back({right(used), free.y, right(free) - right(used), free.height});
}

} // namespace

BinPack::BinPack(int width, int height)
    : m_width(width), m_height(height), m_free{{0, 0, width, height}}
{}

Rect BinPack::insert(int width, int height, ChoiceHeuristic heuristic)
{
    const Placement best = scoreRect(width, height, heuristic);
    if (best.fits())
        placeRect(best.rect);
    return best.rect;
}

void BinPack::insert(std::vector<RectSize>& rects, std::vector<Rect>& dst,
                     ChoiceHeuristic heuristic)
{
    dst.clear();
    while (!rects.empty()) {
        Placement best;
        auto chosen = rects.end();
        for (auto size = rects.begin(); size != rects.end(); ++size) {
            const Placement placement = scoreRect(size->width, size->height, heuristic);
            // A size that fits nowhere keeps the worst score and so is never chosen. The
            // comparison is strict, so of equal scores the earlier size wins.
            if (placement.score < best.score) {
                best = placement;
                chosen = size;
            }
        }
        // Leaves before the erase below, as `chosen` is still the end iterator here.
        if (!best.fits())
            return;
        placeRect(best.rect);
        dst.push_back(best.rect);
        rects.erase(chosen);
    }
}

float BinPack::occupancy() const
{
    if (m_used.empty())
        return 0.0f;
    int64_t used = 0;
    for (const Rect& rect : m_used)
        used += area(rect);
    return float(double(used) / double(area({0, 0, m_width, m_height})));
}

// On a full tie the earlier free rectangle wins, and upright wins over turned.
BinPack::Placement BinPack::scoreRect(int width, int height, ChoiceHeuristic heuristic) const
{
    Placement best;
    // Such a size keeps the worst score; in the list form of insert it stays in `rects`.
    if (width <= 0 || height <= 0)
        return best;
    for (const Rect& free : m_free) {
        for (const Rect& candidate :
             {Rect{free.x, free.y, width, height}, Rect{free.x, free.y, height, width}}) {
            if (candidate.width > free.width || candidate.height > free.height)
                continue;
            const Score score = scoreCandidate(free, candidate, heuristic);
            if (score < best.score)
                best = {candidate, score};
        }
    }
    return best;
}

BinPack::Score BinPack::scoreCandidate(const Rect& free, const Rect& candidate,
                                       ChoiceHeuristic heuristic) const
{
    // Given a list, std::minmax returns copies, so the bindings do not refer to the temporaries.
    const auto [shortSide, longSide] =
        std::minmax({free.width - candidate.width, free.height - candidate.height});
    switch (heuristic) {
    case ChoiceHeuristic::BestShortSideFit:
        return {shortSide, longSide};
    case ChoiceHeuristic::BestLongSideFit:
        return {longSide, shortSide};
    case ChoiceHeuristic::BestAreaFit:
        return {area(free) - area(candidate), shortSide};
    case ChoiceHeuristic::BottomLeft:
        return {top(candidate), candidate.x};
    case ChoiceHeuristic::ContactPoint:
        // Negated because lower is better: a contact of 7 scores -7 and beats 5. The second number
        // is constant, so equal contacts are settled by scan order.
        return {-contactPointScoreNode(candidate), kNoScore};
    }
    return {kNoScore, kNoScore};
}

int64_t BinPack::contactPointScoreNode(const Rect& candidate) const
{
    int64_t contact = 0;
    if (candidate.x == 0 || right(candidate) == m_width)
        contact += candidate.height;
    if (candidate.y == 0 || top(candidate) == m_height)
        contact += candidate.width;
    for (const Rect& used : m_used) {
        // Edges must meet exactly; then only the stretch they share counts. Spans 0 to 5 and 3 to
        // 9 add 2.
        if (used.x == right(candidate) || right(used) == candidate.x)
            contact += commonLength(used.y, top(used), candidate.y, top(candidate));
        if (used.y == top(candidate) || top(used) == candidate.y)
            contact += commonLength(used.x, right(used), candidate.x, right(candidate));
    }
    return contact;
}

// Expects a rectangle that scoreRect found, which lies inside a free one. All free rectangles it
// overlaps must be split, not just that one, since they overlap each other.
void BinPack::placeRect(const Rect& placed)
{
    std::vector<Rect> untouched;
    std::vector<Rect> remainders;
    for (const Rect& free : m_free) {
        if (overlap(free, placed))
            appendRemainders(free, placed, remainders);
        else
            untouched.push_back(free);
    }
    m_free = std::move(untouched);
    m_free.insert(m_free.end(), remainders.begin(), remainders.end());
    pruneFreeList();
    m_used.push_back(placed);
}

// Of two equal rectangles the later one stays.
void BinPack::pruneFreeList()
{
    for (size_t i = 0; i < m_free.size(); ++i) {
        for (size_t j = i + 1; j < m_free.size();) {
            if (isContainedIn(m_free[i], m_free[j])) {
                m_free.erase(m_free.begin() + i);
                // The next rectangle has moved into slot i, so it has to be compared with all that
                // follow it.
                j = i + 1;
            } else if (isContainedIn(m_free[j], m_free[i])) {
                m_free.erase(m_free.begin() + j);
            } else {
                ++j;
            }
        }
    }
}

int toInt(double value)
{
    // The cast cuts towards zero, so a fraction finer than 2^-20 is lost.
    return int(value * kFixedPointOne);
}

double toDouble(int value)
{
    return value / kFixedPointOne;
}

bool inRange(double value)
{
    return value > -kFixedPointLimit && value < kFixedPointLimit - toDouble(1);
}

} // namespace zoSLC
