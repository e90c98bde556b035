// The points that the nozzle might move to next, searched from the nearest outwards.
//
// Ordering a layer asks again and again for the nearest point that can be reached without crossing
// anything, and often there is none. Judging every point would then cost the square of their
// number. Here each barrier that a move runs into rules out all that lies behind it, whole boxes at
// a time.
#pragma once

#include "Toolpath/Connect/GetMoveTypeFunc.h"

#include <cstdint>
#include <functional>
#include <map>

namespace zoTLP {

class MoveTargets {
public:
    struct Target {
        ToolpathPoint point;
        int polygonId;
    };

    static constexpr int kNone = -1;

    // A target is known by its index in the list. Searches see only open ones; all start closed.
    explicit MoveTargets(const std::vector<Target>& targets);

    void setOpen(int target, bool open);

    // Of equally near targets, here and below, the one with the lowest index comes first.
    int nearest(const ToolpathPoint& from);

    // What one search keeps while it runs. Searches with their own may run side by side.
    struct Search {
        struct Entry {
            std::uint64_t key;
            double bearing; // of a target, once it has been worked out
        };
        std::vector<Entry> queue; // from the farthest step to the nearest
        Horizon horizon;
    };

    // Calls `visit` for each target of one polygon that has no barrier in its way, until it returns
    // false.
    void forEachReachable(const ToolpathPoint& from, int polygonId, const GetMoveTypeFunc& moveType,
                          const std::function<bool(int target)>& visit)
    {
        forEachReachable(from, polygonId, moveType, visit, m_search);
    }
    void forEachReachable(const ToolpathPoint& from, int polygonId, const GetMoveTypeFunc& moveType,
                          const std::function<bool(int target)>& visit, Search& search) const;
    // Calls `visit` for each target of one polygon to or from which a move has no barrier in its
    // way, with whether the move there and the move back are clear. The two are judged apart, as
    // rounding can tell them apart where a move only just passes a barrier.
    void forEachReachableEitherWay(
        const ToolpathPoint& from, int polygonId, const GetMoveTypeFunc& moveType,
        const std::function<void(int target, bool there, bool back)>& visit, Search& search) const;

private:
    // What a search reads of each point of a leaf lies side by side.
    struct Item {
        ToolpathPoint point;
        ToolpathPoint quantized;
        int target;
        bool open = false;
    };
    struct State {
        ToolpathPoint quantized;
        int leaf = kNone;
        int item = kNone;
    };
    struct Polygon;

    // A tree of boxes, which parts the polygons first and then the points of each.
    struct Branch {
        BoundingBox box;
        int parent = kNone;
        int first = 0; // a leaf has the items [first, second), any other branch these two children
        int second = 0;
        int openCount = 0; // of its items, or of its children
        bool isLeaf = false;
    };

    // A branch or a target that a search has yet to look at.
    struct Step {
        float distance;
        bool isTarget;
        int index;
        double bearing = kUnknownBearing;
    };
    static constexpr double kUnknownBearing = -1; // as no bearing is negative

    int buildPolygons(Polygon* first, Polygon* last);
    int buildPoints(int first, int last);
    int join(int first, int second);

    static void startSearch(Search& search, const ToolpathPoint& start, int root);
    // Inline, in the source file alone, as it runs for every step.
    static inline void enqueue(Search& search, const Step& step);
    static Step takeNearest(Search& search);
    void expand(Search& search, const Branch& branch, const ToolpathPoint& from) const;
    // Offers `judge` each target of the polygon that no barrier met so far hides, nearest first,
    // with its point on the grid, until it returns false. It may block the horizon.
    template <class Judge>
    void searchOutwards(const ToolpathPoint& from, int polygonId, Search& search,
                        Judge judge) const;

    std::vector<Item> m_items;
    std::vector<Branch> m_branches; // the root is the last
    std::map<int, int> m_rootOfPolygon;
    std::vector<State> m_targets;

    // The running search. It is a member only to keep its storage.
    Search m_search;
};

} // namespace zoTLP
