// Judges the straight moves between the pieces of one layer: whether the nozzle may extrude on the
// way, may travel as it is, or has to retract first. One object serves one layer; its const queries
// may run on several threads at once.
#pragma once

#include "Toolpath/Connect/Horizon.h"
#include "Toolpath/Settings/SettingRecords.h"
#include "Toolpath/Spatial/SegmentCells.h"
#include "Toolpath/Spatial/SpatialIndex.h"

#include <array>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <utility>

// In order of rising cost, which is the reverse of the numbering of the rapid line types.
enum class MoveType {
    Wet,   // extruded: it joins two fills of one kind and polygon, and crosses nothing
    Leaky, // a travel without retraction
    Dry,   // a travel with retraction
};

// No other move is ever Wet. A joined fill is laid at the width of its first piece, so only pieces
// of one width are joined: a wall's middle bead has the wall's own.
inline bool joinsLikeFills(const zoTLP::ToolpathMetadata& from, const zoTLP::ToolpathMetadata& to)
{
    return from.fillType != zoTLP::FillType::None && from.fillType == to.fillType &&
           from.beadWidth == to.beadWidth;
}

class GetMoveTypeFunc {
public:
    // Moves and obstacles are rounded down to this grid, so that they meet exactly.
    static constexpr int kGridStepsPerCm = 10000;

    // `group` holds the layer's toolpaths and `regions` its outlines.
    GetMoveTypeFunc(const zoTLP::ToolpathGroup& group, const std::vector<zoTLP::Region>& regions,
                    const zoTLP::ConnectSettings& settings, std::vector<double> penaltyByType);
    GetMoveTypeFunc(const GetMoveTypeFunc&) = delete;
    GetMoveTypeFunc& operator=(const GetMoveTypeFunc&) = delete;
    ~GetMoveTypeFunc();

    // The cache knows a move by its two points alone, in their order: a cached answer stands
    // whatever the metadata, and whatever has been appended since. Answers are stored even without
    // `useCache`. Dry ones are not stored, as nothing can change them.
    MoveType operator()(const zoTLP::ToolpathPoint& from, const zoTLP::ToolpathPoint& to,
                        const zoTLP::ToolpathMetadata& fromMeta,
                        const zoTLP::ToolpathMetadata& toMeta, bool useCache);

    // The two halves of that answer, for a move within one polygon. First what makes it Dry, if
    // anything, given its quantized ends; the barrier lives as long as the classifier.
    std::optional<zoTLP::Barrier> findBarrier(const zoTLP::ToolpathPoint& start,
                                              const zoTLP::ToolpathPoint& end) const;
    // As `findBarrier` for the move there and the move back, in one search.
    std::pair<std::optional<zoTLP::Barrier>, std::optional<zoTLP::Barrier>>
    findBarriers(const zoTLP::ToolpathPoint& start, const zoTLP::ToolpathPoint& end) const;
    // And then whether a move without a barrier is Wet or Leaky.
    MoveType classifyClearMove(const zoTLP::ToolpathPoint& from, const zoTLP::ToolpathPoint& to,
                               const zoTLP::ToolpathMetadata& fromMeta,
                               const zoTLP::ToolpathMetadata& toMeta, bool useCache);

    // Later moves that cross these toolpaths are not Wet. Only their own cached answers are
    // dropped.
    void appendToLeakyCross(zoTLP::ToolpathGroup group);

    double penaltyOf(MoveType type) const { return penalties[static_cast<size_t>(type)]; }
    static zoTLP::ToolpathPoint quantized(zoTLP::ToolpathPoint point)
    {
        point.roundCoords(kGridStepsPerCm);
        return point;
    }

    const std::vector<double> penalties; // by MoveType

private:
    struct Obstacles {
        explicit Obstacles(zoTLP::ToolpathGroup toolpaths);

        const zoTLP::ToolpathGroup group;
        zoTLP::SpatialIndex index;
    };

    using Move = std::array<float, 6>; // two quantized points
    struct MoveHash {
        size_t operator()(const Move& move) const;
    };

    bool mayExtrude(const zoTLP::ToolpathPoint& start, const zoTLP::ToolpathPoint& end) const;

    double m_minWetAngle;
    // Searches ask these about barriers far more often than anything else, and they never grow.
    struct FixedObstacles {
        explicit FixedObstacles(zoTLP::ToolpathGroup toolpaths);

        const zoTLP::ToolpathGroup group;
        zoTLP::SegmentCells index;
    };

    FixedObstacles m_dryCross;
    Obstacles m_leakyCross;
    zoTLP::SpatialIndex m_innerPerimeters; // of m_leakyCross's own toolpaths, without the joins
    Obstacles m_wetCheck; // fill lines that a Wet move must not leave or meet too sharply
    std::pmr::monotonic_buffer_resource m_cacheMemory;
    std::pmr::unordered_map<Move, MoveType, MoveHash> m_cache{&m_cacheMemory};
};

// Predicates for SpatialIndex, on the segments a[i]-a[j] and b[k]-b[l]. Segments that share an end
// do not intersect; only such segments make an angle.
bool segmentsIntersect(const zoTLP::Toolpath& a, size_t i, size_t j, const zoTLP::Toolpath& b,
                       size_t k, size_t l);
bool segmentsAcuteAngle(const zoTLP::Toolpath& a, size_t i, size_t j, const zoTLP::Toolpath& b,
                        size_t k, size_t l, double minAngle);
