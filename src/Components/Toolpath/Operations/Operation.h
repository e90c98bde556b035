// One unit of machine work, such as a bead, a travel or the start of a layer, with the commands
// that perform it; and the totals that the operations of a job add up to.
#pragma once

#include "Keel/Linear/Range.h"
#include "Toolpath/Model/Toolpath.h"
#include "Toolpath/Operations/Command.h"

namespace zoTLP {

// Seconds, at the commanded feed rates and without acceleration.
struct FabricationTime {
    float extrudeMoveTime = 0;
    float oozeWallMoveTime = 0;
    float otherTime = 0;

    float total() const { return (extrudeMoveTime + oozeWallMoveTime) + otherTime; }
    FabricationTime& operator+=(const FabricationTime& other);
};

struct FabricationMetadata {
    FabricationTime time;
    float extrudeLength = 0; // cm of filament
};

struct Operation {
    // Job writers rely on these numbers.
    enum class Kind : std::int32_t {
        rapid = 0,
        bead = 1,
        perimeterOuter = 2,
        perimeterInner = 3,
        skirtBrim = 4,
        raft = 5,
        infill = 6,
        support = 7,
        bridge = 8,
        prime = 9,
        oozeWall = 10, // only classifies a toolpath: its operation is a bead
        rapidLeaky = 11,
        rapidDry = 12,
        printStart = 13,
        printEnd = 14,
        layerStart = 16,
        layerEnd = 17,
        tipWipe = 18,
    };

    Kind kind = Kind::rapid;
    std::vector<Command> commands;
    hyLinear::Range3d bbox{hyLinear::Point::origin}; // of the extruded points; all zero is empty
    std::int32_t layer = -1;
    bool zBump = false;
    std::uint32_t reserved = 0;

    void add(Command command) { commands.push_back(std::move(command)); }

    // Retractions count negative.
    float filamentLengthConsumed() const;
    // Moves from an unknown position take no time.
    FabricationTime timeDuration() const;

    static Kind classifyToolpath(const Toolpath& toolpath);
    static void bboxInclude(hyLinear::Range3d& range, const ToolpathPoint& point);
    static void bboxInclude(hyLinear::Range3d& range, const hyLinear::Range3d& other);
};

} // namespace zoTLP
