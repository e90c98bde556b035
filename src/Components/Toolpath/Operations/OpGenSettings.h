// What operation generation needs of the project settings, read once. Lengths are centimetres,
// speeds cm/s and temperatures degrees Celsius; most fields are named after their keys.
#pragma once

#include "Toolpath/Settings/ProjectSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zoTLP {

struct OperationFactorySettings {
    struct Profile {
        float speed_perimeters_internal = 7;
        float speed_perimeters_external = 4;
        float speed_solid_infill = 4;
        float speed_sparse_infill = 8;
        float speed_support_material = 7;
        float speed_bridge = 3;
        float speed_travel = 9;
        float speed_first_layer_multiplier = 0.5f;
        std::string name = "default";
        std::string start_gcode;
        std::string end_gcode;
        bool verbose_gcode = true;
        std::int64_t disable_fan_first_layers = 1;
        std::int64_t raft_layers = 0;
        float raft_first_layer_speed = 4;
        float raft_other_layers_speed = 7;
        std::vector<std::uint32_t> extruder_ids{0};
        bool mult_materials_single_filament = false; // all materials pass through one nozzle
        float perim_wipe_fwd_speed = 4;
        float perim_wipe_rev_speed = 5;
        float perim_wipe_fwd_distance = 0.3f;
        float perim_wipe_rev_distance = 0.4f;
        float extrusion_width = 0.4f; // a wider bead runs slower in proportion
    };

    struct PrinterType {
        std::string name = "default";
        float retraction_length = 0.1f;
        float retraction_speed = 300;
        float z_axis_feed_rate = 3;
        float bed_temp_max = 0; // 0 for a bed without a heater
        float tool_change_retract_speed = 1;
        float tool_change_retract_length = 1;
        bool has_fan = true; // no key sets it
        std::int32_t num_extruders = 1;
        // Each holds at least x, y and z.
        std::vector<float> park_position{11.5f, 7.5f, 14};
        std::vector<float> bed_size{23, 15, 14};
        std::vector<float> bed_offset{0, 0, 0};
        std::vector<float> home_position{-11.5f, -7.5f, 0};
    };

    Profile profile;
    PrinterType printerType;
    float temp_bed = 70;
    float temp_extruder_default = 220;
    float filament_diameter = 0.175f; // above 1 it is taken as millimetres

    OperationFactorySettings() = default;
    // A missing key fails as its getter does. Throws std::invalid_argument for a position with
    // fewer than three values, and for a single filament without an extruder.
    explicit OperationFactorySettings(const ProjectSettings& settings);
};

struct OpGenSettings {
    OperationFactorySettings factory;
    std::vector<float> bed_offset; // from the middle of the bed to machine coordinates
    float min_layer_time;          // seconds
    float speed_extrude_minimum;
    float raft_zbump;
    bool emit_progress;

    explicit OpGenSettings(const ProjectSettings& settings);
};

} // namespace zoTLP
