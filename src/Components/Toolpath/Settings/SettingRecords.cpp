/*
 * Turns dotted settings into plain records, so that code given a record needs no key names. The
 * records hold copies, so a later change to the settings does not reach them. Shared helpers
 * derive the spacing, the extruder ids and the bed bounds. A missing key or a value of the wrong
 * kind throws boost::bad_get, except that a missing flag reads as false; a refused count throws
 * std::length_error and a short bed size std::out_of_range. Switching off the raft, bridging,
 * priming or the ooze wall does not skip the reading of its keys.
 */
#include "Toolpath/Settings/SettingRecords.h"

#include <numeric>
#include <stdexcept>

namespace zoTLP {
namespace {

constexpr double kFallbackBeadWidth = 0.04; // cm
// These are pi/2 and pi/3 in radians. They are added to the angle settings unchanged, so those
// must be in radians too.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kSixthTurn = 1.0471976f;

// `prefix` begins the keys of the section, such as "profile.raft_base_".
RaftSectionSettings constructRaftSection(const ProjectSettings& settings, const std::string& prefix,
                                         bool raftEnabled)
{
    // A negative count would wrap in an unsigned field: -1 would become 4294967295. With the raft
    // off the check is skipped, so a negative count in an unused section does not make the whole
    // record fail.
    const auto count = [&](const char* name) {
        const int value = settings.getInt(prefix + name);
        if (raftEnabled && value < 0)
            throw std::length_error(prefix + name + " is negative");
        return value;
    };

    RaftSectionSettings section;
    const double nominalWidth = settings.getDbl("profile.extrusion_width");
    section.extrusion_width_multiplier = settings.getDbl(prefix + "extrusion_width_multiplier");
    // An extrusion width of 0.04 with a multiplier of 2 gives a bead of 0.08, and at density 50
    // the spacing above it is then 0.16.
    const double width = nominalWidth * section.extrusion_width_multiplier;

    FillSettings& fill = section.fillSettings;
    fill.spacing = float(calcSpacing(settings.getInt(prefix + "density"), width));
    fill.beadWidth = float(width);
    fill.min_fill_length = settings.getFloat("profile.min_fill_length");
    fill.bedBounds = constructBedBounds(settings);
    // One direction only, where constructFillSettings gives two. The pattern is not set here and
    // keeps the initial value that FillSettings gives it.
    fill.angles = {settings.getFloat(prefix + "angle")};
    fill.sparse = true;
    fill.enabled = true;

    section.beadWidth = fill.beadWidth;
    section.perimeter_overlap_ratio = settings.getDbl("profile.perimeter_overlap_ratio");
    section.num_perimeters = std::uint32_t(count("num_perimeters"));
    section.num_layers = count("num_layers");
    section.layer_height = settings.getDbl(prefix + "layer_height");
    return section;
}

} // namespace

double calcSpacing(int density, double width)
{
    // The density is a percentage: a width of 0.04 at density 20 gives 0.04 / 20 * 100 = 0.2, and
    // at 100 the lines lie one width apart. A density of 0 or less gives 0, which also keeps the
    // division away from zero. A width of 0 or less is replaced by the fallback.
    return density > 0 ? (width > 0 ? width : kFallbackBeadWidth) / density * 100 : 0;
}

PatternFillType stringToFillType(const std::string& name)
{
    constexpr std::pair<const char*, PatternFillType> kPatterns[] = {
        {"Concentric", PatternFillType::Concentric},
        {"Lines", PatternFillType::Lines},
        {"Honeycomb", PatternFillType::Honeycomb},
        {"Layerlock", PatternFillType::Layerlock},
    };
    // The match is exact and case-sensitive, so "lines" ends up as Rectilinear, like any unknown
    // name, without an error.
    for (const auto& [patternName, pattern] : kPatterns) {
        if (name == patternName)
            return pattern;
    }
    return PatternFillType::Rectilinear;
}

std::vector<std::uint32_t> constructExtruderIds(const ProjectSettings& settings)
{
    const std::string key = "printerType.printer_capabilities.num_extruders";
    const int count = settings.getInt(key);
    // Must come before the cast, which would turn -1 into an enormous vector size.
    if (count < 0)
        throw std::length_error(key + " is negative");
    std::vector<std::uint32_t> ids(static_cast<std::size_t>(count));
    // Ids count from 0: three extruders give {0, 1, 2}, and a count of 0 gives an empty list.
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

Bounds constructBedBounds(const ProjectSettings& settings)
{
    const std::string key = "printerType.build_volume.bed_size";
    const std::vector<float> size = settings.getFloatArray(key);
    // Elements that are not numbers are dropped when a printer definition is read, so a list
    // written with three entries may arrive with two. Entries past the third are ignored.
    if (size.size() < 3)
        throw std::out_of_range(key + " needs three values");
    // Centers the bed on the origin in X and Y and starts Z at 0: a size of {20, 10, 15} spans
    // (-10, -5, 0) to (10, 5, 15).
    Bounds bed;
    bed.extend({-0.5f * size[0], -0.5f * size[1], 0});
    bed.extend({0.5f * size[0], 0.5f * size[1], size[2]});
    return bed;
}

FillSettings constructFillSettings(const ProjectSettings& settings, const std::string& kind)
{
    // "solid" reads the keys that begin with "profile.solid_infill_". Any other kind is treated as
    // sparse and needs a density key as well.
    const std::string prefix = "profile." + kind + "_infill_";
    FillSettings fill;
    fill.beadWidth = settings.getFloat("profile.extrusion_width_infill_multiplier");
    fill.beadWidth *= settings.getFloat("profile.extrusion_width");
    const float angle = settings.getFloat(prefix + "angle");
    fill.pattern = stringToFillType(settings.getStr(prefix + "pattern"));
    fill.angles = {angle, angle + kQuarterTurn};
    fill.sparse = kind != "solid";

    if (fill.sparse) {
        // getInt truncates, so a density of 0.5 counts as 0, which disables the fill and leaves
        // its spacing at 0.
        const int density = settings.getInt(prefix + "density");
        fill.enabled = density > 0;
        fill.spacing = float(calcSpacing(density, fill.beadWidth));
    } else {
        fill.enabled = true;
        // One bead width between lines is what calcSpacing gives for a positive width at density
        // 100; no density is read for solid fill. Below, Lines, Honeycomb and Layerlock are
        // replaced by Rectilinear, while Concentric stays and has its second angle set 60 degrees
        // from the first instead of 90.
        fill.spacing = fill.beadWidth;
        // Only these two patterns can close an area.
        if (fill.pattern == PatternFillType::Concentric)
            fill.angles[1] = angle + kSixthTurn;
        else
            fill.pattern = PatternFillType::Rectilinear;
    }
    fill.bedBounds = constructBedBounds(settings);
    fill.min_fill_length = settings.getFloat("profile.min_fill_length");
    return fill;
}

PerimSettings constructPerimSettings(const ProjectSettings& settings, bool support)
{
    PerimSettings perimeters;
    perimeters.beadWidth = settings.getDbl("profile.extrusion_width_perimeters_multiplier");
    perimeters.beadWidth *= settings.getDbl("profile.extrusion_width");
    perimeters.perimeter_overlap_ratio = settings.getFloat("profile.perimeter_overlap_ratio");
    // Support differs from the model only in this count; bead width and overlap come from the same
    // keys for both.
    perimeters.num_perimeters =
        settings.getInt(support ? "profile.support_num_perimeters" : "profile.num_perimeters");
    return perimeters;
}

MarkSettings constructMarkSettings(const ProjectSettings& settings)
{
    // Values meet the record's fields by position, here and in the other braced returns below.
    // Swapping two of the same type still compiles but exchanges the settings, so the order must
    // follow the record's declaration.
    return {settings.getInt("profile.num_bottom_shells"), settings.getInt("profile.num_top_shells"),
            settings.getDbl("profile.solid_infill_overlap_distance"),
            settings.getDbl("profile.extrusion_width")};
}

RaftSettings constructRaftSettings(const ProjectSettings& settings)
{
    RaftSettings raft;
    raft.raft_enabled = settings.getBool("profile.raft_enabled");
    // The flag has to be read before the sections are built, because it decides whether their
    // negative counts throw.
    raft.base = constructRaftSection(settings, "profile.raft_base_", raft.raft_enabled);
    raft.interface = constructRaftSection(settings, "profile.raft_interface_", raft.raft_enabled);
    raft.surface = constructRaftSection(settings, "profile.raft_surface_", raft.raft_enabled);
    if (raft.raft_enabled) {
        // Sections of 2, 1 and 3 layers add 6. They were built with the raft enabled, so a
        // negative count has already thrown and the cast cannot wrap.
        for (const RaftSectionSettings* section : {&raft.base, &raft.interface, &raft.surface})
            raft.numRaftLayers += std::uint32_t(section->num_layers);
    }
    raft.raft_outer_border = settings.getDbl("profile.raft_outer_border");
    raft.raft_num_bottom_layers = settings.getInt("profile.raft_num_bottom_layers");
    raft.downsample_min_length = settings.getDbl("profile.downsample_min_length");
    return raft;
}

SkirtBrimSettings constructSkirtBrimSettings(const ProjectSettings& settings)
{
    // The first value is true only without a raft and with exactly one extruder. With a raft, &&
    // stops early and the extruder count is not read, so a negative one does not throw here.
    return {!settings.getBool("profile.raft_enabled") && constructExtruderIds(settings).size() == 1,
            settings.getInt("profile.skirt_layers"),
            settings.getInt("profile.skirt_loops"),
            settings.getDbl("profile.skirt_distance"),
            settings.getDbl("profile.skirt_minimum_extrusion_length"),
            settings.getDbl("profile.extrusion_width"),
            settings.getInt("profile.skirt_num_bottom_layers"),
            settings.getDbl("profile.downsample_min_length")};
}

ConnectSettings constructConnectSettings(const ProjectSettings& settings)
{
    // The minimum fill length is the same key that constructFillSettings reads, and the perimeter
    // count is the model's, not the support's.
    return {settings.getDbl("profile.min_fill_length"),
            settings.getDbl("profile.connect_fill_wet_min_angle"),
            settings.getBool("profile.connect_fill_wet_move"),
            settings.getBool("profile.cross_solid_fill_dry_move"),
            settings.getBool("profile.cross_sparse_fill_leaky_move"),
            settings.getBool("profile.perimeters_inner_first"),
            settings.getInt("profile.num_perimeters")};
}

BridgeSettings constructBridgeSettings(const ProjectSettings& settings)
{
    // The extrusion width and its bridge multiplier go in separately, whereas
    // constructFillSettings stores their product as the bead width.
    return {settings.getBool("profile.bridging_enabled"),
            settings.getDbl("profile.bridge_anchor_depth"),
            settings.getDbl("profile.bridge_anchor_depth_min"),
            settings.getDbl("profile.extrusion_width"),
            settings.getDbl("profile.bridge_extrusion_width_multiplier"),
            settings.getDbl("profile.bridge_test_line_spacing"),
            settings.getDbl("profile.bridge_test_line_spacing_coarse"),
            settings.getDbl("profile.bridge_test_angle_spacing"),
            settings.getDbl("profile.bridge_test_angle_spacing_coarse"),
            settings.getDbl("profile.bridge_max_length")};
}

PrimeSettings constructPrimeSettings(const ProjectSettings& settings)
{
    PrimeSettings prime;
    const bool onRaft = settings.getBool("profile.raft_enabled");
    // On a raft, the first layer on the bed belongs to the raft's base, so the base's layer height
    // is used.
    prime.firstLayerHeight =
        settings.getDbl(onRaft ? "profile.raft_base_layer_height" : "profile.layer_height_first");
    prime.extruderIds = constructExtruderIds(settings);
    // Keeps only id 0: {0, 1} becomes {0}. Without the check for an empty list, resize would add
    // an extruder where there is none.
    if (settings.getBool("profile.mult_materials_single_filament") && !prime.extruderIds.empty())
        prime.extruderIds.resize(1);
    prime.enabled = settings.getBool("profile.prime_enabled");
    prime.prime_extrusion_multiplier = settings.getDbl("profile.prime_extrusion_multiplier");
    prime.extrusion_width = settings.getDbl("profile.extrusion_width");
    prime.bedBounds = constructBedBounds(settings);
    prime.prime_edge_clearance = settings.getDbl("profile.prime_edge_clearance");
    return prime;
}

OozeWallSettings constructOozeWallSettings(const ProjectSettings& settings)
{
    OozeWallSettings wall;
    wall.extruderIds = constructExtruderIds(settings);
    // Takes exactly two extruders; with one or three the wall is off whatever the setting says.
    wall.enabled = settings.getBool("profile.oozewall_enabled") && wall.extruderIds.size() == 2;
    wall.weaveAmplitude = settings.getDbl("profile.oozewall_weave_amplitude");
    // Adding the amplitude leaves room for a weave that swings toward the model: a distance of 0.3
    // with an amplitude of 0.1 gives 0.4. The amplitude must therefore be assigned before this
    // line.
    wall.distanceFromModel =
        settings.getDbl("profile.oozewall_dist_from_model") + wall.weaveAmplitude;
    wall.firstLayerExtrusionMultiplier =
        settings.getDbl("profile.oozewall_first_layer_extrusion_multiplier");
    wall.weavePitch = settings.getDbl("profile.oozewall_weave_pitch");
    wall.pointsPerWeave = settings.getInt("profile.oozewall_weave_num_points");
    wall.edgeLength = settings.getDbl("profile.oozewall_edge_length");
    wall.lowXYCorner = settings.getBool("profile.oozewall_low_xy_corner");
    return wall;
}

ProcessGeoOutlinesSettings constructProcessGeoOutlinesSettings(const ProjectSettings& settings)
{
    // Both layer heights are taken as set, whether or not there is a raft, unlike the first layer
    // height in constructPrimeSettings.
    return {settings.getDbl("profile.layer_height_first"), settings.getDbl("profile.layer_height"),
            settings.getDbl("profile.downsample_min_length"), constructExtruderIds(settings)};
}

} // namespace zoTLP
