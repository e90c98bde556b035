// Complete settings for an ordinary PLA print, and simple regions to print. All in centimetres.
#pragma once

#include "Toolpath/Model/ToolpathSpan.h"
#include "Toolpath/Settings/ProjectSettings.h"

#include <cmath>
#include <stdexcept>

namespace fixtures {

// 0.02 layers, 0.04 beads, 2 perimeters, 4 shells, 20 % fill, a skirt and bridges, on a bed of
// 22 x 22 x 25 with no offset. The raft (2, 1 and 2 layers), prime lines and ooze wall are off, and
// there is no minimum layer time.
inline zoTLP::ProjectSettings projectSettings(int extruders = 1)
{
    // Tests work out expected numbers from these values. The bridge tests, for example, need the
    // bead of 0.04 and the anchor depth of 0.2, so a change here can break tests far from this
    // file.
    const char* profile = R"({
        "name": "Test profile", "start_gcode": "", "end_gcode": "", "verbose_gcode": false,
        "layer_height": 0.02, "layer_height_first": 0.02, "filament_diameter": 0.175,
        "extrusion_width": 0.04, "extrusion_width_multiplier": 1,
        "extrusion_width_first_layer_multiplier": 1, "extrusion_width_infill_multiplier": 1,
        "extrusion_width_perimeters_multiplier": 1, "extrusion_width_support_multiplier": 1,
        "downsample_min_length": 0.001, "min_fill_length": 0.02,

        "num_perimeters": 2, "support_num_perimeters": 1, "perimeter_overlap_ratio": 0,
        "num_top_shells": 4, "num_bottom_shells": 4, "solid_infill_overlap_distance": 0.1,
        "solid_infill_pattern": "Rectilinear", "solid_infill_angle": 0.7853981634,
        "sparse_infill_pattern": "Rectilinear", "sparse_infill_angle": 0.7853981634,
        "support_infill_pattern": "Rectilinear", "support_infill_angle": 0,
        "sparse_infill_density": 20, "support_infill_density": 20,

        "perimeters_inner_first": true, "connect_fill_wet_move": true,
        "connect_fill_wet_min_angle": 0.35, "cross_solid_fill_dry_move": true,
        "cross_sparse_fill_leaky_move": true,

        "bridging_enabled": true, "bridge_anchor_depth": 0.2, "bridge_anchor_depth_min": 0.04,
        "bridge_max_length": 6, "bridge_extrusion_width_multiplier": 1,
        "bridge_test_line_spacing": 2, "bridge_test_line_spacing_coarse": 5,
        "bridge_test_angle_spacing": 0.0872664626, "bridge_test_angle_spacing_coarse": 0.2617993878,

        "skirt_layers": 1, "skirt_loops": 2, "skirt_distance": 0.4, "skirt_num_bottom_layers": 1,
        "skirt_minimum_extrusion_length": 0,

        "raft_enabled": false, "raft_outer_border": 0.4, "raft_num_bottom_layers": 1,
        "raft_zbump": 0.02, "raft_first_layer_speed": 1.5, "raft_other_layers_speed": 3.5,
        "raft_base_num_layers": 2, "raft_base_num_perimeters": 1, "raft_base_density": 40,
        "raft_base_layer_height": 0.03, "raft_base_angle": 0,
        "raft_base_extrusion_width_multiplier": 2,
        "raft_interface_num_layers": 1, "raft_interface_num_perimeters": 1,
        "raft_interface_density": 50, "raft_interface_layer_height": 0.025,
        "raft_interface_angle": 0.7853981634, "raft_interface_extrusion_width_multiplier": 1.25,
        "raft_surface_num_layers": 2, "raft_surface_num_perimeters": 1, "raft_surface_density": 100,
        "raft_surface_layer_height": 0.02, "raft_surface_angle": 1.5707963268,
        "raft_surface_extrusion_width_multiplier": 1,

        "prime_enabled": false, "prime_edge_clearance": 0.5, "prime_extrusion_multiplier": 1.5,
        "oozewall_enabled": false, "oozewall_low_xy_corner": true, "oozewall_dist_from_model": 0.3,
        "oozewall_edge_length": 0.5, "oozewall_weave_amplitude": 0.1, "oozewall_weave_pitch": 0.5,
        "oozewall_weave_num_points": 8, "oozewall_first_layer_extrusion_multiplier": 1.5,
        "mult_materials_single_filament": false,

        "speed_perimeters_internal": 5, "speed_perimeters_external": 3, "speed_solid_infill": 4,
        "speed_sparse_infill": 6, "speed_support_material": 4.5, "speed_bridge": 2.5,
        "speed_travel": 15, "speed_first_layer_multiplier": 0.5, "speed_extrude_minimum": 1,
        "min_layer_time": 0, "disable_fan_first_layers": 1,
        "retraction_length": 0.1, "retraction_speed": 4,
        "tool_change_retract_length": 1, "tool_change_retract_speed": 2,
        "perim_wipe_fwd_distance": 0.3, "perim_wipe_rev_distance": 0.4,
        "perim_wipe_fwd_speed": 4, "perim_wipe_rev_speed": 5,
        "temp_bed": 60, "temp_extruder_default": 205
    })";
    // The number of extruders is left out on purpose of the text and set below from the argument.
    const char* printer = R"({
        "id": "test", "manufacturer": "Generic", "name": "Test printer",
        "printer_capabilities": {"z_axis_feed_rate": 1, "bed_temp_max": 110},
        "build_volume": {"bed_size": [22, 22, 25], "bed_offset": [0, 0, 0],
                         "home_position": [-11, -11, 0], "park_position": [-11, 11, 5]}
    })";
    // The constructor reports bad JSON or settings through this object, so it has to be checked
    // before the settings are used. Throwing makes a mistake in the texts above fail the test at
    // once.
    hyUtil::Error error;
    zoTLP::ProjectSettings settings(error, "[]", profile, printer);
    if (error)
        throw std::runtime_error(error.message());
    // The dotted path reaches into the nested printer_capabilities object.
    settings.setInt("printerType.printer_capabilities.num_extruders", extruders);
    return settings;
}

// Closed and counter-clockwise, from (x0, y0).
inline zoTLP::Toolpath rectangle(float x0, float y0, float x1, float y1)
{
    // The fifth point repeats the first, which area() relies on, as it adds no closing edge
    // itself. The loop is counter-clockwise only while x0 < x1 and y0 < y1; swapping one pair
    // turns it clockwise.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// A regular polygon with its corners on the circle, counter-clockwise from (x + radius, y). It
// encloses a little less than the circle: with 64 corners and radius 1 about 3.1365 instead of
// 3.1416, so expected areas need a tolerance or the polygon's own formula.
inline zoTLP::Toolpath circle(double x, double y, double radius, int corners = 64)
{
    zoTLP::Toolpath loop;
    // Stops one step short of the full turn. Computing the last point from the angle 2π could miss
    // the first by a rounding error, so closing is left to close().
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * M_PI * i / corners;
        loop.push_back(x + radius * std::cos(angle), y + radius * std::sin(angle));
    }
    loop.close();
    return loop;
}

// Works on its own copy, so the caller's loop keeps its direction. Pass a counter-clockwise loop:
// reversing one that already runs clockwise would give a hole with the winding of an outline.
inline zoTLP::Toolpath asHole(zoTLP::Toolpath loop)
{
    loop.reverse();
    loop.metadata.hole = true;
    return loop;
}

// With a fresh polygon id, as a slicing gives it. The holes come as ordinary loops.
inline zoTLP::Region region(int layer, const zoTLP::Toolpath& outline,
                            const std::vector<zoTLP::Toolpath>& holes = {})
{
    zoTLP::Region result(outline);
    result.layer = layer;
    for (const zoTLP::Toolpath& hole : holes)
        result.toolpaths.push_back(asHole(hole));
    // Drawn once, so that the outline and its holes share one id. Each call advances the global
    // counter, so a test that predicts ids must build its regions before it reads the counter.
    const int polygonId = zoTLP::getNextPolygonId();
    // Runs after the holes are added, so that they get the layer and the id as well.
    for (zoTLP::Toolpath& loop : result.toolpaths) {
        loop.metadata.layer = layer;
        loop.metadata.polygonId = polygonId;
    }
    return result;
}

// The same region on the layers 0 to layers - 1.
inline std::vector<zoTLP::Region> prism(int layers, const zoTLP::Toolpath& outline,
                                        const std::vector<zoTLP::Toolpath>& holes = {})
{
    // Each layer goes through region() and so gets a polygon id of its own. With no layers the
    // result is empty.
    std::vector<zoTLP::Region> regions;
    for (int layer = 0; layer < layers; ++layer)
        regions.push_back(region(layer, outline, holes));
    return regions;
}

// What the closed loops enclose, less their holes.
inline double area(zoTLP::ToolpathSpan loops)
{
    // Shoelace sum over the edges. For rectangle(0, 0, 5, 1) the four edges give 0, 5, 5 and 0, so
    // twice is 10 and the area 5. An empty loop adds nothing.
    double total = 0;
    for (const zoTLP::Toolpath& loop : loops) {
        double twice = 0;
        // Coordinates are widened before they are multiplied, so the products are not rounded to
        // float.
        for (std::size_t i = 1; i < loop.size(); ++i)
            twice += double(loop[i - 1].x) * loop[i].y - double(loop[i].x) * loop[i - 1].y;
        // The sign comes from the hole flag alone and the winding is ignored. A 5 x 1 outline with
        // a 1 x 1 hole gives 10 / 2 - 2 / 2 = 4. Overlapping outlines are counted twice.
        total += std::abs(twice) / (loop.isHole() ? -2 : 2);
    }
    return total;
}

inline double area(const std::vector<zoTLP::Region>& regions)
{
    // The temporary group lives until the call has returned, so the span over it stays valid
    // throughout.
    return area(zoTLP::ToolpathGroup(regions));
}

} // namespace fixtures
