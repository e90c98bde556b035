// What a toolpath is: its kind, where it came from, which extruder prints it and with what bead.
#pragma once

#include <cstdint>

namespace zoTLP {

enum class ToolpathLinetype : std::uint8_t {
    Plain = 0,      // perimeters, fills and supports
    RapidDry = 1,   // a travel with the filament retracted
    RapidLeaky = 2, // a travel that may ooze
    RaftBase = 3,
    RaftInterface = 4,
    RaftSurface = 5,
    SkirtBrim = 6,
    ReservedTravel = 7, // no stage assigns it
    Bridge = 9,
    OozeWall = 10,
    Prime = 11,
};

enum class RegionType : std::uint8_t { None, Top, Bottom, Sparse, Solid, Bridge };
enum class FillType : std::uint8_t { None, Sparse, Solid };
enum class TipWipe : std::uint8_t { None, Forward, Reverse, Perimeter };

// Values of ToolpathMetadata::perimeterIndex; those above 0 count the middle perimeters inwards.
constexpr std::int32_t kNoPerimeter = -999;
constexpr std::int32_t kInnerPerimeter = -1;
constexpr std::int32_t kOuterPerimeter = 0;

// Numbers that are -1 have not been assigned yet.
struct ToolpathMetadata {
    std::int32_t perimeterIndex = kNoPerimeter;
    std::int32_t layer = -1;
    std::int32_t extruder = 0;
    std::int32_t polygonId = -1;
    std::int32_t regionId = -1;
    float beadWidth = -1;  // cm
    float beadHeight = -1; // cm
    ToolpathLinetype linetype = ToolpathLinetype::Plain;
    RegionType regionType = RegionType::None;
    FillType fillType = FillType::None;
    TipWipe tipWipe = TipWipe::None;
    bool support = false;
    bool hole = false;
    bool zBump = false;             // printed higher, so that it parts from the raft
    bool allowDiagonalMove = false; // a travel may change height and position in one move

    bool operator==(const ToolpathMetadata& other) const;
    bool operator!=(const ToolpathMetadata& other) const { return !(*this == other); }
};

// Process-wide counters, safe on any thread. Each call reserves `count` consecutive ids and returns
// the first. The first two start at 0.
std::int32_t getNextPolygonId(int count = 1);
std::int32_t getNextRegionId(int count = 1);
// Region ids of their own for the middle beads of a stream of layers, from the lowest id up, so
// that they lie below those of all other regions. A polygon's fills are ordered by region id, and
// its middle beads stay first where its other fills are numbered before them.
std::int32_t getNextMiddleBeadId(int count = 1);

} // namespace zoTLP
