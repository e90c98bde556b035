// The settings of each stage of toolpath generation, read from ProjectSettings once and already
// combined. Lengths are centimetres and angles radians. A field in snake case holds the profile
// setting of that name. The builders supply no defaults: a missing key fails as its getter does.
#pragma once

#include "Toolpath/Geometry/Bounds.h"
#include "Toolpath/Settings/ProjectSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zoTLP {

enum class PatternFillType { Rectilinear, Concentric, Lines, Honeycomb, Layerlock };

struct FillSettings {
    PatternFillType pattern = PatternFillType::Rectilinear;
    std::vector<float> angles; // the layers take them in turn
    float spacing = 0;
    float beadWidth = 0;
    float min_fill_length = 0;
    bool sparse = false;
    bool enabled = false;
    Bounds bedBounds; // anchors the grid of fill lines
};

struct PerimSettings {
    double beadWidth = 0;
    double perimeter_overlap_ratio = 0;
    std::int64_t num_perimeters = 0;
};

struct MarkSettings {
    int num_bottom_shells = 0;
    int num_top_shells = 0;
    double solid_infill_overlap_distance = 0;
    double extrusion_width = 0;
};

struct RaftSectionSettings {
    int num_layers = 0;
    double layer_height = 0;
    FillSettings fillSettings;
    double beadWidth = 0;
    double perimeter_overlap_ratio = 0;
    std::uint64_t num_perimeters = 0;
    double extrusion_width_multiplier = 0;
};

struct RaftSettings {
    bool raft_enabled = false;
    std::uint32_t numRaftLayers = 0; // 0 without a raft
    RaftSectionSettings base;
    RaftSectionSettings interface;
    RaftSectionSettings surface;
    double raft_outer_border = 0;
    int raft_num_bottom_layers = 0;
    double downsample_min_length = 0;
};

struct SkirtBrimSettings {
    bool enabled = false; // one extruder and no raft
    int skirt_layers = 0;
    int skirt_loops = 0;
    double skirt_distance = 0;
    double skirt_minimum_extrusion_length = 0;
    double extrusion_width = 0;
    int skirt_num_bottom_layers = 0;
    double downsample_min_length = 0;
};

struct ConnectSettings {
    double min_fill_length = 0;
    double connect_fill_wet_min_angle = 0;
    bool connect_fill_wet_move = false;
    bool cross_solid_fill_dry_move = false;
    bool cross_sparse_fill_leaky_move = false;
    bool perimeters_inner_first = false;
    int num_perimeters = 0;
};

struct BridgeSettings {
    bool bridging_enabled = false;
    double bridge_anchor_depth = 0;
    double bridge_anchor_depth_min = 0;
    double extrusion_width = 0;
    double bridge_extrusion_width_multiplier = 0;
    double bridge_test_line_spacing = 0;        // in bridge bead widths
    double bridge_test_line_spacing_coarse = 0; // in bridge bead widths
    double bridge_test_angle_spacing = 0;
    double bridge_test_angle_spacing_coarse = 0;
    double bridge_max_length = 0;
};

struct PrimeSettings {
    bool enabled = false;
    double prime_extrusion_multiplier = 0;
    double firstLayerHeight = 0; // of the raft, when there is one
    double extrusion_width = 0;
    Bounds bedBounds;
    std::vector<std::uint32_t> extruderIds;
    double prime_edge_clearance = 0;
};

struct OozeWallSettings {
    bool enabled = false; // needs exactly two extruders
    double firstLayerExtrusionMultiplier = 0;
    double distanceFromModel = 0; // to the middle of the weave
    double weavePitch = 0;
    double weaveAmplitude = 0;
    double pointsPerWeave = 0;
    double edgeLength = 0;
    bool lowXYCorner = false;
    Bounds bounds; // left for the stage to fill
    std::vector<std::uint32_t> extruderIds;
};

struct ProcessGeoOutlinesSettings {
    double layer_height_first = 0;
    double layer_height = 0;
    double downsample_min_length = 0;
    std::vector<std::uint32_t> extruderIds;
};

// The distance between lines of this width at a density in percent; 0 unless that is above 0.
double calcSpacing(int density, double width);
// An unknown name gives Rectilinear.
PatternFillType stringToFillType(const std::string& name);

// Throws std::length_error for a negative count.
std::vector<std::uint32_t> constructExtruderIds(const ProjectSettings& settings);
// Centred on the origin, from z = 0 up. Throws std::out_of_range for fewer than three sizes.
Bounds constructBedBounds(const ProjectSettings& settings);
// `kind` is "solid", "sparse" or "support".
FillSettings constructFillSettings(const ProjectSettings& settings, const std::string& kind);
PerimSettings constructPerimSettings(const ProjectSettings& settings, bool support);
MarkSettings constructMarkSettings(const ProjectSettings& settings);
// Throws std::length_error when the raft is on and has a negative layer or perimeter count.
RaftSettings constructRaftSettings(const ProjectSettings& settings);
SkirtBrimSettings constructSkirtBrimSettings(const ProjectSettings& settings);
ConnectSettings constructConnectSettings(const ProjectSettings& settings);
BridgeSettings constructBridgeSettings(const ProjectSettings& settings);
PrimeSettings constructPrimeSettings(const ProjectSettings& settings);
OozeWallSettings constructOozeWallSettings(const ProjectSettings& settings);
ProcessGeoOutlinesSettings constructProcessGeoOutlinesSettings(const ProjectSettings& settings);

} // namespace zoTLP
