// Packs rectangles into one bin without overlap, turning them by 90 degrees where that is better.
// It keeps the list of maximal free rectangles (the MAXRECTS method).
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace zoSLC {

class BinPack {
public:
    struct RectSize {
        int width = 0;
        int height = 0;
    };

    // Covers [x, x + width) x [y, y + height).
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    enum class ChoiceHeuristic {
        BestShortSideFit, // the smallest shorter leftover side
        BestLongSideFit,  // the smallest longer leftover side
        BestAreaFit,      // the smallest leftover area
        BottomLeft,       // the lowest top edge, then the smallest x
        ContactPoint,     // the most contact with the border and with placed rectangles
    };

    BinPack(int width, int height);

    // Where the rectangle went, with its sides swapped when it was turned; all zero when it fits
    // nowhere.
    Rect insert(int width, int height, ChoiceHeuristic heuristic);

    // Places as many as fit, the best scoring first. What does not fit stays in `rects`; `dst`
    // becomes the placed rectangles in the order of their placement.
    void insert(std::vector<RectSize>& rects, std::vector<Rect>& dst, ChoiceHeuristic heuristic);

    // The used share of the bin's area.
    float occupancy() const;

private:
    // Lower is better; the second number breaks ties.
    using Score = std::pair<int64_t, int64_t>;
    static constexpr int64_t kNoScore = std::numeric_limits<int64_t>::max();

    struct Placement {
        Rect rect;
        Score score{kNoScore, kNoScore};

        bool fits() const { return rect.height > 0; }
    };

    Placement scoreRect(int width, int height, ChoiceHeuristic heuristic) const;
    Score scoreCandidate(const Rect& free, const Rect& candidate, ChoiceHeuristic heuristic) const;
    int64_t contactPointScoreNode(const Rect& candidate) const;
    void placeRect(const Rect& placed);
    void pruneFreeList();

    int m_width;
    int m_height;
    std::vector<Rect> m_used;
    std::vector<Rect> m_free;
};

// Lengths as fixed-point integers with 20 fraction bits; `toInt` needs a value that is `inRange`.
int toInt(double value);
double toDouble(int value);
bool inRange(double value);

} // namespace zoSLC
