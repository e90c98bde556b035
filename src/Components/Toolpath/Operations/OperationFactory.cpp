/*
 * Turns toolpaths, and the events that frame a job, into operations filled with commands from the
 * Commands class. The factory tracks the tool's position, the current tool, which tools are
 * retracted and the highest point of the beads, and each operation builds on what the ones before
 * it left there. They must therefore be requested in the order in which the machine runs them,
 * with printStart first. operationFromToolpath classifies a path and passes it to a bead, travel
 * or wipe builder, and moveToPark uses the height that the beads have reached.
 */
#include "Toolpath/Operations/OperationFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zoTLP {
namespace {

using Kind = Operation::Kind;

constexpr char kRule[] = "--------------------------------";
// Stands for a coordinate that homing has not fixed yet. A move from there has no finite length,
// which timeDuration counts as no time. It is also the starting value for the minimum in scrapes.
constexpr float kUnknown = std::numeric_limits<float>::infinity();
constexpr float kClearance = 1;            // cm; over the plate while homing, over the part to park
constexpr float kNegligibleVolume = 1e-9f; // cubic cm
constexpr std::uint32_t kFanOff = 0;
constexpr std::uint32_t kFanFull = 255;

// A travel this long this near the plate would drag the nozzle over the first layers' beads.
constexpr double kLongTravel = 1;        // cm, sideways
constexpr float kTravelClearance = 0.1f; // cm over the plate

Operation makeOperation(Kind kind, int layer = -1)
{
    Operation op;
    op.kind = kind;
    op.layer = layer;
    return op;
}

// With room for a command for each segment and a few around them, to allocate only once.
Operation makeOperation(Kind kind, const Toolpath& toolpath, std::size_t otherCommands)
{
    Operation op = makeOperation(kind);
    op.commands.reserve(toolpath.size() + otherCommands);
    return op;
}

// No filament is thicker than a centimetre, so such a number is in millimetres.
float diameterInCentimetres(float diameter)
{
    // 1.75 becomes 0.175, while 0.175 stays as it is.
    return diameter > 1 ? diameter / 10 : diameter;
}

// Two unknown coordinates do not differ: infinity less infinity is NaN, and NaN compares false.
bool differ(float a, float b)
{
    return std::abs(a - b) > kPointTolerance;
}

// An ooze wall's moves are timed apart from the model's, and never slowed.
Operation asOozeWall(Operation bead)
{
    for (Command& command : bead.commands) {
        if (command.type == Command::Type::extrudeMove)
            command.type = Command::Type::oozeWallExtrudeMove;
    }
    return bead;
}

bool movesSideways(ToolpathPoint from, ToolpathPoint to)
{
    return differ(to.x, from.x) || differ(to.y, from.y);
}

// Where the moves of a travel along the route go, from its first point: unless the travel may go
// straight, a step that changes height climbs first or descends last.
std::vector<ToolpathPoint> travelMoves(const std::vector<ToolpathPoint>& route, bool straight)
{
    std::vector<ToolpathPoint> targets;
    // Each step gives at most two targets, the corner and the end.
    targets.reserve(2 * route.size());
    // The first point is the start and not a target, so a route of one point gives no moves.
    for (std::size_t i = 1; i < route.size(); ++i) {
        const ToolpathPoint from = route[i - 1], to = route[i];
        // From (0, 0, 0.2) to (5, 0, 0.4) the tool first climbs to (0, 0, 0.4) and then crosses;
        // on the way back it crosses at 0.4 and then descends. Either way it crosses at the
        // greater height. A step that is only vertical or only sideways needs no corner.
        if (!straight && differ(to.z, from.z) && movesSideways(from, to)) {
            targets.push_back(to.z > from.z ? ToolpathPoint(from.x, from.y, to.z)
                                            : ToolpathPoint(to.x, to.y, from.z));
        }
        targets.push_back(to);
    }
    return targets;
}

// Whether the tool, going straight from where it is to each target in turn, would move further
// sideways than a long travel and some of the way lower than the height given.
bool scrapes(ToolpathPoint tool, const std::vector<ToolpathPoint>& targets, float clear)
{
    // Sideways lengths add up over the whole travel, so two hops of 0.6 cm count as 1.2 cm and
    // pass the limit of 1 cm together.
    double length = 0;
    float lowest = kUnknown;
    for (const ToolpathPoint& to : targets) {
        if (movesSideways(tool, to)) {
            length += std::hypot(double(to.x - tool.x), double(to.y - tool.y));
            // A sloping move is judged by its lower end. Purely vertical moves are left out, since
            // they drag the nozzle across nothing.
            lowest = std::min({lowest, tool.z, to.z});
        }
        tool = to;
    }
    // The tolerance keeps a travel that is at the clear height but for rounding from being raised.
    return length > kLongTravel && lowest < clear - float(kPointTolerance);
}

// The route raised to the height given: the tool rises on the spot and comes down only over the
// route's end.
std::vector<ToolpathPoint> raisedRoute(ToolpathPoint tool, const std::vector<ToolpathPoint>& route,
                                       float clear)
{
    // The tool's own position goes in first because travelMoves takes the first point as the
    // start. With a clear height of 0.1, going from (0, 0, 0.02) to (5, 0, 0.02) gives (0, 0,
    // 0.02), (0, 0, 0.1), (5, 0, 0.1) and (5, 0, 0.02).
    std::vector<ToolpathPoint> raised{tool};
    const auto add = [&raised](ToolpathPoint point) {
        // Points that repeat, as when the tool is already high enough or stands over the route's
        // start, would only add moves of no length.
        if (raised.back() != point)
            raised.push_back(point);
    };
    add({tool.x, tool.y, std::max(tool.z, clear)});
    for (const ToolpathPoint& point : route)
        add({point.x, point.y, std::max(point.z, clear)});
    // The end keeps its own height, which makes the last step the descent. If it lies above the
    // clear height it equals the point before it and is dropped.
    add(route.back());
    return raised;
}

CommandText tipWipeComment(TipWipe wipe)
{
    switch (wipe) {
    case TipWipe::Forward:
        return "move - forward tip wipe";
    case TipWipe::Reverse:
        return "move - reverse tip wipe";
    case TipWipe::Perimeter:
        return "move - perimeter tip wipe";
    default:
        return "move -  tip wipe";
    }
}

} // namespace

template <class Commands>
OperationFactory<Commands>::OperationFactory(OperationFactorySettings settings)
    : m_settings(std::move(settings))
{}

// The frame of the job

template <class Commands>
Operation OperationFactory<Commands>::printStart(int layer)
{
    // The order matters: units and modes are set before any coordinate is sent, and homing comes
    // before the move to the origin, which needs a known frame. The start tool is chosen after
    // that move, because addToolFrameMove repeats the position it leaves.
    Operation op = makeOperation(Kind::printStart, layer);
    op.add(Commands::comment(kRule));
    op.add(Commands::comment("Selected Profile: " + profile().name));
    op.add(Commands::comment("Selected Printer: " + printer().name));
    op.add(Commands::comment(kRule));
    op.add(Commands::startPrint());
    op.add(Commands::setUnits(Command::Unit::Millimeters, "set units to millimeters"));
    op.add(Commands::setModeXYZ(Command::Mode::Absolute, "use absolute spatial coordinates"));
    op.add(Commands::setModeE(Command::Mode::Absolute, "use absolute extrusion coordinates"));
    addHoming(op);
    addHeating(op);
    // Over the plate, not on it: the job's first travel crosses the bed from here.
    addMoveTo(op, {0, 0, kClearance}, profile().speed_travel, "go to origin");
    // Tells addTravel that the tool really is at this raised point and not at the first point of
    // the path it is given.
    m_leavingStart = true;
    op.add(Commands::resetExtrusionDistance("reset extrusion dist"));
    addStartTool(op);
    if (!profile().start_gcode.empty()) {
        op.add(Commands::comment("custom start gcode"));
        op.add(Commands::custom(profile().start_gcode));
    }
    op.add(Commands::comment(kRule));
    return op;
}

// Homes z by itself, then makes 1 cm of room before x and y are homed. The room is made only if
// the build height reaches further than that: with a height of 14, no offset and home at 0, 14 is
// more than 1 and the move goes to z = 1.
template <class Commands>
void OperationFactory<Commands>::addHoming(Operation& op)
{
    const std::vector<float>& home = printer().home_position;
    op.add(Commands::home(home, false, false, true, {}));
    // Only z is known now. x and y stay unknown until the move to the origin, so that move adds no
    // time to the totals.
    m_position = {kUnknown, kUnknown, home[2]};
    if (printer().bed_size[2] + printer().bed_offset[2] > home[2] + kClearance) {
        addMoveTo(op, {kUnknown, kUnknown, home[2] + kClearance}, printer().z_axis_feed_rate,
                  "lower build plate before homing");
    }
    op.add(Commands::home(home, true, true, false, {}));
}

template <class Commands>
void OperationFactory<Commands>::addHeating(Operation& op) const
{
    if (heatsBed())
        op.add(Commands::setTempBed(m_settings.temp_bed, "Set bed temp", true));
    // All nozzles start to heat before the machine waits for any.
    for (bool wait : {false, true})
        op.add(Commands::setTempNozzle(m_settings.temp_extruder_default, {}, wait, heatedTools()));
}

// Materials that share a nozzle share its heater, so only the first id is heated, however many
// there are. readProfile has refused an empty list for this case.
template <class Commands>
std::vector<std::uint32_t> OperationFactory<Commands>::heatedTools() const
{
    if (profile().mult_materials_single_filament)
        return {profile().extruder_ids.at(0)};
    return profile().extruder_ids;
}

// A single extruder needs no selection unless materials share its nozzle, where the change picks
// the material. The frame move is left out for a shared nozzle, because the tip stays where it
// was.
template <class Commands>
void OperationFactory<Commands>::addStartTool(Operation& op)
{
    const bool oneNozzle = profile().mult_materials_single_filament;
    if (printer().num_extruders <= 1 && !oneNozzle)
        return;
    m_currentTool = profile().extruder_ids.at(0);
    op.add(Commands::changeExtruder(m_currentTool, "set start tool"));
    if (!oneNozzle)
        addToolFrameMove(op);
}

template <class Commands>
Operation OperationFactory<Commands>::layerStart(int layer) const
{
    Operation op = makeOperation(Kind::layerStart, layer);
    op.add(Commands::comment("Layer " + std::to_string(layer)));
    if (!printer().has_fan)
        return op;
    // The fan keeps its speed between layers, so only changes are sent. With a value of 3 it is
    // off from layer 0 and full from layer 3; with 0 it is full from layer 0. The second test is
    // for equality, so it takes effect only when that very layer is started.
    const std::int64_t firstCooledLayer = profile().disable_fan_first_layers;
    if (layer == 0)
        op.add(Commands::setFanSpeed(firstCooledLayer == 0 ? kFanFull : kFanOff, "turn off fan"));
    else if (layer == firstCooledLayer)
        op.add(Commands::setFanSpeed(kFanFull, "turn on fan"));
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::layerEnd(int layer) const
{
    Operation op = makeOperation(Kind::layerEnd, layer);
    op.add(Commands::comment("layer complete"));
    return op;
}

// Parks above the print where the build height allows. With a park height of 5 and a build height
// of 14, beads up to 6 give 7, and beads up to 13.5 give 14.5, which is cut to 14.
template <class Commands>
Operation OperationFactory<Commands>::moveToPark()
{
    ToolpathPoint park(printer().park_position.data());
    if (m_maxZ > park.z)
        park.z = m_maxZ + kClearance;
    park.z = std::min(park.z, printer().bed_size[2]);

    // The middle point makes the tool change height on the spot before it crosses to the park
    // position.
    Operation op = rapidDry({m_position, {m_position.x, m_position.y, park.z}, park});
    // This replaces the text of the comment that rapidDry puts first, so a comment must stay that
    // operation's first command.
    op.commands.front().data.comment = "move to park position";
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::printEnd(int layer)
{
    Operation op = makeOperation(Kind::printEnd, layer);
    // The restarts push filament, which needs hot nozzles, so they come before the heaters are
    // switched off.
    addIdleToolRestarts(op);
    op.add(Commands::comment(kRule));
    if (printer().has_fan)
        op.add(Commands::setFanSpeed(kFanOff, "turn off the fan"));
    op.add(Commands::setTempNozzle(0, {}, false, heatedTools()));
    op.add(Commands::disableMotors("disable the motors"));
    if (heatsBed())
        op.add(Commands::setTempBed(0, "Turn off bed heater", false));
    if (!profile().end_gcode.empty()) {
        op.add(Commands::comment("custom end gcode\n"));
        op.add(Commands::custom(profile().end_gcode));
    }
    op.add(Commands::endPrint());
    op.add(Commands::comment(kRule));
    return op;
}

// The next job expects the filament at the tip of every nozzle.
template <class Commands>
void OperationFactory<Commands>::addIdleToolRestarts(Operation& op)
{
    // A single tool is never left idle, and with a shared nozzle addToolChange makes no long
    // retraction, so there is nothing to restart.
    if (profile().extruder_ids.size() < 2 || profile().mult_materials_single_filament)
        return;
    for (std::uint32_t tool : profile().extruder_ids) {
        if (tool == m_currentTool)
            continue;
        m_currentTool = tool;
        // The tool is made current before the restart, because addLongRetraction works on the
        // current tool. For one that is not retracted it adds nothing.
        op.add(Commands::changeExtruder(tool, "change tools"));
        addLongRetraction(op, false);
    }
}

// Beads

template <class Commands>
Operation OperationFactory<Commands>::operationFromToolpath(const Toolpath& toolpath)
{
    Operation op = buildFor(toolpath);
    // The builders leave the layer and the bump flag at their defaults; they are filled in here
    // for all kinds alike.
    op.layer = toolpath.metadata.layer;
    op.zBump = toolpath.isZBump();
    return op;
}

// The speeds passed on for beads are nominal: beadFeedRate may lower them for width or replace
// them by layer.
template <class Commands>
Operation OperationFactory<Commands>::buildFor(const Toolpath& toolpath)
{
    const OperationFactorySettings::Profile& p = profile();
    switch (const Kind kind = Operation::classifyToolpath(toolpath)) {
    case Kind::rapidLeaky:
        return rapidLeaky(toolpath);
    case Kind::rapidDry:
        return rapidDry(toolpath);
    case Kind::tipWipe:
        return opTipWipe(toolpath);
    case Kind::raft:
        return beadRaft(toolpath);
    case Kind::infill:
        return beadInfill(toolpath);
    case Kind::perimeterOuter:
        return bead(toolpath, kind, p.speed_perimeters_external, "bead-perimeter_outer");
    case Kind::perimeterInner:
        return bead(toolpath, kind, p.speed_perimeters_internal, "bead-perimeter_inner");
    case Kind::skirtBrim:
        return bead(toolpath, kind, p.speed_perimeters_internal, "bead-skirt/brim");
    case Kind::support:
        return bead(toolpath, kind, p.speed_support_material, "bead-support");
    case Kind::bridge:
        return bead(toolpath, kind, p.speed_bridge, "bead-bridge");
    case Kind::prime:
        return bead(toolpath, kind, p.speed_perimeters_external, "bead-prime");
    case Kind::oozeWall:
        return asOozeWall(
            bead(toolpath, Kind::bead, p.speed_perimeters_external, "bead-ooze_wall"));
    default:
        return bead(toolpath, Kind::bead, p.speed_sparse_infill, "bead-default");
    }
}

template <class Commands>
Operation OperationFactory<Commands>::bead(const Toolpath& toolpath, Kind kind, float feedRate,
                                           CommandText name)
{
    const float diameter = diameterInCentimetres(m_settings.filament_diameter);
    Operation op = beadBasic(toolpath, feedRate, diameter, std::move(name));
    op.kind = kind;
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::beadRaft(const Toolpath& toolpath)
{
    const CommandText name = "bead-raft";
    // This speed gives way to the raft's own on layers from 0 up to, but not including,
    // raft_layers.
    Operation op = bead(toolpath, Kind::raft, profile().speed_perimeters_internal, name);
    op.add(Commands::comment(name));
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::beadInfill(const Toolpath& toolpath)
{
    const bool solid = toolpath.isFillSolid();
    const CommandText name = solid ? CommandText("bead-solid_infill") : "bead-sparse_infill";
    const float feedRate = solid ? profile().speed_solid_infill : profile().speed_sparse_infill;
    Operation op = bead(toolpath, Kind::infill, feedRate, name);
    op.add(Commands::comment(name));
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::beadBasic(const Toolpath& toolpath, float feedRate,
                                                float filamentDiameter, CommandText name)
{
    Operation op = makeOperation(Kind::bead, toolpath, 1);
    // The change comes before the bead's first move, so that the moves carry the new tool's
    // number, which addToolChange stores in m_currentTool.
    if (std::uint32_t(toolpath.metadata.extruder) != m_currentTool)
        addToolChange(op, toolpath);
    op.add(Commands::comment(std::move(name)));

    feedRate = beadFeedRate(toolpath, feedRate);
    // The filament fed is the bead's volume divided by this area. For a diameter of 0.175 cm the
    // area is about 0.024 square cm, so a segment of 0.008 cubic cm takes about 0.33 cm of
    // filament. A diameter of 0 gives no filament and hence no moves.
    const double crossSection = double(filamentDiameter * filamentDiameter) * hyLinear::kPi * 0.25;
    for (std::size_t i = 1; i < toolpath.size(); ++i) {
        // Recorded for the park move, and also for segments too thin to get a command.
        m_maxZ = std::max(m_maxZ, toolpath[i].z);
        const auto volume = float(toolpath.calculateSegVolume(i - 1));
        const auto filament = crossSection > 0 ? float(volume / crossSection) : 0;
        if (volume > kNegligibleVolume && filament > 0) {
            op.add(Commands::extrudeMove(toolpath[i - 1], toolpath[i], filament, feedRate,
                                         m_currentTool, {}));
            Operation::bboxInclude(op.bbox, toolpath[i]);
        }
    }
    // Travels, tool changes and parking take their start from this position, so a builder that
    // bypasses addMoveTo has to set it itself.
    m_position = toolpath.getLastPoint();
    return op;
}

template <class Commands>
float OperationFactory<Commands>::beadFeedRate(const Toolpath& toolpath, float feedRate) const
{
    // A wide bead must not need more flow than the nozzle gives for a normal one.
    const float widthRatio = toolpath.getPathBeadWidth() / profile().extrusion_width;
    // A bead of 0.8 cm where 0.4 is normal runs at half speed, 2 cm/s instead of 4. A narrower
    // bead is not sped up.
    if (widthRatio > 1)
        feedRate /= widthRatio;
    if (toolpath.isPrime())
        return feedRate;

    // The model's first layer is tested before layer 0, since without a raft they are the same:
    // raft_layers is 0, and layer 0 gets the multiplier, 4 * 0.5 = 2 cm/s. With 5 raft layers,
    // layer 0 runs at the raft's first speed, layers 1 to 4 at its other speed, and layer 5 gets
    // the multiplier.
    const int layer = toolpath.metadata.layer;
    if (layer == profile().raft_layers)
        return feedRate * profile().speed_first_layer_multiplier;
    if (layer == 0)
        return profile().raft_first_layer_speed;
    if (layer > 0 && layer < profile().raft_layers)
        return profile().raft_other_layers_speed;
    return feedRate;
}

// Tool changes

template <class Commands>
void OperationFactory<Commands>::addToolChange(Operation& op, const Toolpath& toolpath)
{
    // With a nozzle per tool, the old tool is retracted and the new one restarted, unless the bead
    // is a prime. With a shared nozzle the change command alone is enough.
    const bool ownNozzle = !profile().mult_materials_single_filament;
    const bool retracts = ownNozzle && !toolpath.isPrime();
    if (retracts)
        addLongRetraction(op, true);
    if (ownNozzle)
        op.add(Commands::setFeedRate(profile().speed_travel, "set tool change speed"));
    // The retraction above acts on the outgoing tool and the restart below on the incoming one, so
    // m_currentTool must change between the two.
    m_currentTool = std::uint32_t(toolpath.metadata.extruder);
    op.add(Commands::changeExtruder(m_currentTool, {}));
    if (ownNozzle)
        addToolFrameMove(op);
    if (retracts)
        addLongRetraction(op, false);
}

// Brings the new nozzle to where the old one was.
template <class Commands>
void OperationFactory<Commands>::addToolFrameMove(Operation& op)
{
    // The target equals the tracked position, so the move has no length and adds no time to the
    // totals, though the machine has to shift the new nozzle there.
    addMoveTo(op, m_position, profile().speed_travel, "move to new tool ref frame");
}

template <class Commands>
void OperationFactory<Commands>::addLongRetraction(Operation& op, bool retract)
{
    // Stores the wanted state and stops if the tool was already in it, so that repeated requests
    // do not pull or push the filament twice.
    if (std::exchange(m_retracted[m_currentTool], retract) == retract)
        return;
    const float length = printer().tool_change_retract_length;
    op.add(Commands::extrude(retract ? -length : length, printer().tool_change_retract_speed,
                             m_currentTool, retract ? "long slow retract" : "long slow restart"));
}

// The operation has no commands if the current tool is already in the state asked for.
template <class Commands>
Operation OperationFactory<Commands>::retractRestartCurrentExtruder(bool retract)
{
    Operation op;
    addLongRetraction(op, retract);
    return op;
}

// Travels

template <class Commands>
void OperationFactory<Commands>::addMoveTo(Operation& op, ToolpathPoint target, float feedRate,
                                           CommandText comment)
{
    // The move records the old position as its start, so the position is updated only afterwards.
    op.add(Commands::move(m_position, target, feedRate, std::move(comment)));
    m_position = target;
}

template <class Commands>
void OperationFactory<Commands>::addTravel(Operation& op, const Toolpath& toolpath)
{
    // A travel is taken to start where the tool is, except the first, which leaves the origin at
    // the height of the start and so comes down only over its end.
    const ToolpathPoint tool = m_position, first = toolpath.getPoint(0);
    if (!m_leavingStart)
        m_position = first;
    m_leavingStart = false;
    std::vector<ToolpathPoint> route{m_position};
    // The path must have at least one point. Its first is skipped because the route already begins
    // with the position chosen above.
    route.insert(route.end(), toolpath.points.begin() + 1, toolpath.points.end());

    // A long travel near the plate would drag the nozzle over the first layers' beads. A travel to
    // the next layer starts over the tool, which is still at the height of the layer below.
    const bool straight = toolpath.metadata.allowDiagonalMove;
    // Without a bed offset this is 0.1: a travel of 3 cm at a height of 0.02 is raised, and one at
    // 0.3 is left alone.
    const float clear = printer().bed_offset[2] + kTravelClearance;
    std::vector<ToolpathPoint> moves = travelMoves(route, straight);
    // The test starts from the tool's real position, so a sideways gap between it and the route's
    // start counts towards the length.
    if (scrapes(tool, moves, clear)) {
        // The raised moves set out from the tool, so the position goes back there before addMoveTo
        // records it as the start of the first one.
        m_position = tool;
        moves = travelMoves(raisedRoute(tool, route, clear), straight);
    }
    for (const ToolpathPoint& to : moves)
        addMoveTo(op, to, profile().speed_travel, "rapid");
}

template <class Commands>
Operation OperationFactory<Commands>::rapidBasic(const Toolpath& toolpath)
{
    Operation op;
    addTravel(op, toolpath);
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::rapidDry(const Toolpath& toolpath)
{
    const float length = printer().retraction_length, speed = printer().retraction_speed;
    Operation op = makeOperation(Kind::rapidDry, toolpath, 2);
    op.add(Commands::comment("rapid-dry"));
    // This short retraction is undone at the end of the same operation, so it is not noted in
    // m_retracted and the filament adds up to zero.
    op.add(Commands::extrude(-length, speed, m_currentTool, "retract filament"));
    addTravel(op, toolpath);
    op.add(Commands::extrude(length, speed, m_currentTool, "engage filament"));
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::rapidLeaky(const Toolpath& toolpath)
{
    Operation op = makeOperation(Kind::rapidLeaky, toolpath, 0);
    op.add(Commands::comment("rapid-leaky"));
    addTravel(op, toolpath);
    return op;
}

template <class Commands>
Operation OperationFactory<Commands>::opTipWipe(const Toolpath& toolpath)
{
    const TipWipe wipe = toolpath.metadata.tipWipe;
    // Every wipe other than a forward one takes the reverse speed.
    const float feedRate =
        wipe == TipWipe::Forward ? profile().perim_wipe_fwd_speed : profile().perim_wipe_rev_speed;
    Operation op = makeOperation(Kind::tipWipe);
    // A wipe goes directly from point to point, without the corners or the raising of addTravel,
    // and feeds no filament.
    m_position = toolpath.getPoint(0);
    for (std::size_t i = 1; i < toolpath.size(); ++i)
        addMoveTo(op, toolpath[i], feedRate, tipWipeComment(wipe));
    return op;
}

// The member templates are defined in this source file, so use with another Commands class from
// elsewhere needs its own instantiation here.
template class OperationFactory<CommandFactory>;

} // namespace zoTLP
