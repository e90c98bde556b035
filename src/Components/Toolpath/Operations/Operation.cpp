/*
 * Measures and sorts operations. Filament and time are summed from an operation's commands, a
 * toolpath's kind comes from an ordered table of tests, and bounding boxes grow from an all-zero
 * box that stands for empty.
 */
#include "Toolpath/Operations/Operation.h"

namespace zoTLP {
namespace {

using Kind = Operation::Kind;

// The first rule that holds decides.
constexpr std::pair<bool (Toolpath::*)() const, Kind> kKindRules[] = {
    {&Toolpath::isRapidLeaky, Kind::rapidLeaky},
    {&Toolpath::isRapidDry, Kind::rapidDry},
    {&Toolpath::isPrime, Kind::prime},
    {&Toolpath::isOozeWall, Kind::oozeWall},
    {&Toolpath::isBridge, Kind::bridge},
    {&Toolpath::isSupport, Kind::support},
    {&Toolpath::isSkirtBrim, Kind::skirtBrim},
    {&Toolpath::isRaft, Kind::raft},
    {&Toolpath::isPerimeterInner, Kind::perimeterInner},
    {&Toolpath::isPerimeterOuter, Kind::perimeterOuter},
    {&Toolpath::isFill, Kind::infill},
};

float moveLength(const Command::Data& move)
{
    return hyLinear::distance(move.from.asPointFlt(), move.to.asPointFlt());
}

// The position is infinite before homing has fixed it, which makes the length infinite or NaN, and
// one such term would spoil every later sum. A known move of 6 cm at 3 cm/s takes 2 s.
float knownMoveTime(const Command::Data& move)
{
    const float length = moveLength(move);
    return std::isfinite(length) ? length / move.feedRate : 0;
}

} // namespace

FabricationTime& FabricationTime::operator+=(const FabricationTime& other)
{
    extrudeMoveTime += other.extrudeMoveTime;
    oozeWallMoveTime += other.oozeWallMoveTime;
    otherTime += other.otherTime;
    return *this;
}

float Operation::filamentLengthConsumed() const
{
    float length = 0;
    for (const Command& command : commands)
        length += command.data.extrusion;
    return length;
}

FabricationTime Operation::timeDuration() const
{
    FabricationTime time;
    for (const auto& [type, data] : commands) {
        switch (type) {
        case Command::Type::extrudeMove:
            time.extrudeMoveTime += knownMoveTime(data);
            break;
        case Command::Type::oozeWallExtrudeMove:
            time.oozeWallMoveTime += moveLength(data) / data.feedRate;
            break;
        case Command::Type::move:
            time.otherTime += knownMoveTime(data);
            break;
        case Command::Type::extrude:
            // The sign gives only the direction: pulling back 0.1 cm at 2 cm/s takes 0.05 s, as
            // pushing it does.
            time.otherTime += std::abs(data.extrusion) / data.feedRate;
            break;
        case Command::Type::pause:
            time.otherTime += data.value;
            break;
        default:
            break;
        }
    }
    return time;
}

// A tip wipe is decided before the table is asked. A path that passes both the bridge and the
// perimeter tests is a bridge, as that rule comes earlier; one that passes none is a plain bead.
Kind Operation::classifyToolpath(const Toolpath& toolpath)
{
    if (toolpath.metadata.tipWipe != TipWipe::None)
        return Kind::tipWipe;
    for (const auto& [holds, kind] : kKindRules) {
        if ((toolpath.*holds)())
            return kind;
    }
    return Kind::bead;
}

void Operation::bboxInclude(hyLinear::Range3d& range, const ToolpathPoint& point)
{
    bboxInclude(range, hyLinear::Range3d(point.asPoint()));
}

void Operation::bboxInclude(hyLinear::Range3d& range, const hyLinear::Range3d& other)
{
    // An empty box is replaced, not extended, or the origin would be drawn into it: a first point
    // of (5, 5, 1) gives a box of just that point.
    if (range == hyLinear::Range3d(hyLinear::Point::origin))
        range = other;
    else
        range.include(other);
}

} // namespace zoTLP
