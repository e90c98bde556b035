-- Every profile setting, once. The toolpath schema, the profile editor's schema and the command
-- line's names all derive from this table.
--
-- Defaults and limits are written in the default display units (mm, mm/s, degrees) and stored in
-- internal ones. The defaults make a good PLA print; a shipped profile lists what it changes.

local Units = require "Layerdesk/Units"

local settings = {}
local category, technology

-- Starts a section of the editor, for "FDM" printers, "DLP" printers or (nil) both.
local function section(name, onlyFor)
    category, technology = name, onlyFor
end

local function add(setting, name, label, description)
    setting.name, setting.label, setting.description = name, label, description
    setting.category, setting.technology = category, technology
    table.insert(settings, setting)
    return setting
end

local function numeric(kind, unit)
    return function(name, default, min, max, ...)
        local function internal(value) return Units.toInternal(value, unit) end
        return add({ kind = kind, unit = unit, default = internal(default), min = internal(min),
                     max = internal(max) }, name, ...)
    end
end

local length, speed = numeric("double", "length"), numeric("double", "speed")
local angle, seconds = numeric("double", "angle"), numeric("double", "time")
local celsius, factor = numeric("double", "temperature"), numeric("double")
local count, percent = numeric("int"), numeric("int", "percent")

local function flag(name, default, ...) return add({ kind = "bool", default = default }, name, ...) end
local function text(name, default, ...) return add({ kind = "string", default = default }, name, ...) end

local function pattern(name, ...)
    local choices = { "Rectilinear", "Concentric", "Lines", "Honeycomb", "Layerlock" }
    return add({ kind = "string", default = choices[1], choices = choices }, name, ...)
end

-- The generators read it, but it changes nothing in a job for one extruder.
local function idle(setting) setting.hidden = true end

-- The chosen material's value under this key takes its place.
local function fromMaterial(key, setting) setting.hidden, setting.materialKey = true, key end

section("Basic")
length("layer_height", 0.2, 0.01, 0.6, "Layer height", "Thinner layers are finer and take longer.")

section("Basic", "FDM")
count("num_perimeters", 2, 0, 20, "Perimeters", "Loops around each outline, which make the wall.")
percent("sparse_infill_density", 20, 0, 100, "Fill density", "How much of the inside is filled.")
flag("raft_enabled", false, "Raft", "Prints the model on a throw-away base.")

section("Basic", "DLP")
flag("antialias_image_boundary", true, "Smooth edges", "Gives edge pixels a grey by how much of them is covered.")
flag("variable_strength_exposure", false, "Brighter edges", "Brightens the grey of smooth edges, for resins that cure slowly.")

section("Shells", "FDM")
length("layer_height_first", 0.2, 0.05, 0.6, "First layer height", "The height of the model's first layer.")
count("num_bottom_shells", 4, 0, 50, "Bottom layers", "Solid layers above a surface that faces down.")
count("num_top_shells", 4, 0, 50, "Top layers", "Solid layers below a surface that faces up.")
flag("perimeters_inner_first", true, "Inner perimeters first", "Prints the visible loop last, against the inner ones.")
factor("perimeter_overlap_ratio", 0, 0, 0.5, "Perimeter overlap", "The share of a bead by which neighbouring loops overlap.")
length("downsample_min_length", 0.02, 0, 0.2, "Outline tolerance", "Detail finer than this is dropped from outlines.")

section("Fill", "FDM")
pattern("sparse_infill_pattern", "Fill pattern", "The pattern of the inside.")
angle("sparse_infill_angle", 45, 0, 180, "Fill angle", "The direction of the fill; it turns from layer to layer.")
pattern("solid_infill_pattern", "Solid pattern", "The pattern of top and bottom layers: concentric, or else rectilinear.")
angle("solid_infill_angle", 45, 0, 180, "Solid angle", "The direction of the lines of top and bottom layers.")
length("solid_infill_overlap_distance", 0.8, 0, 10, "Solid overlap", "How far solid areas reach into the sparse fill beside them.")
length("min_fill_length", 0.4, 0, 5, "Shortest fill line", "Shorter fill lines are left out.")

section("Extrusion", "FDM")
length("extrusion_width", 0.4, 0.1, 1.5, "Bead width", "The width of a printed line, about that of the nozzle.")
factor("extrusion_width_multiplier", 1, 0.5, 2, "Flow", "Scales the filament fed for every bead.")
factor("extrusion_width_first_layer_multiplier", 1.1, 0.5, 2, "First layer flow", "Scales the filament fed on the plate.")
factor("extrusion_width_perimeters_multiplier", 1, 0.5, 2, "Perimeter width", "The width of perimeters, in beads.")
factor("extrusion_width_infill_multiplier", 1, 0.5, 2, "Fill width", "The width of fill lines, in beads.")
factor("extrusion_width_support_multiplier", 1, 0.5, 2, "Support width", "The width of other support lines, in beads.")
fromMaterial("filament_diameter", length("filament_diameter", 1.75, 0.5, 5, "Filament diameter", "The diameter of the filament."))
fromMaterial("temp_extrude_default", celsius("temp_extruder_default", 205, 0, 400, "Nozzle temperature", "The temperature of the nozzle."))
fromMaterial("temp_bed", celsius("temp_bed", 60, 0, 150, "Bed temperature", "The temperature of the bed; 0 leaves it cold."))

section("Speed", "FDM")
speed("speed_perimeters_external", 30, 1, 500, "Outer perimeter", "The speed of the visible loop.")
speed("speed_perimeters_internal", 50, 1, 500, "Inner perimeter", "The speed of the innermost loop and of the skirt.")
speed("speed_solid_infill", 45, 1, 500, "Solid fill", "The speed of top and bottom layers.")
speed("speed_sparse_infill", 60, 1, 500, "Sparse fill", "The speed of the inside and of middle loops.")
speed("speed_support_material", 40, 1, 500, "Supports", "The speed of supports.")
speed("speed_bridge", 25, 1, 500, "Bridges", "The speed of lines across a gap.")
speed("speed_travel", 150, 1, 1000, "Travel", "The speed of moves that print nothing.")
factor("speed_first_layer_multiplier", 0.5, 0.1, 1, "First layer", "Scales the speeds of the model's first layer.")

section("Cooling", "FDM")
seconds("min_layer_time", 8, 0, 120, "Shortest layer time", "Quicker layers are slowed down, so that they can cool.")
speed("speed_extrude_minimum", 10, 1, 100, "Slowest speed", "Cooling never slows printing below this.")
count("disable_fan_first_layers", 1, 0, 20, "Layers without fan", "The fan starts after this many layers.")

section("Travel", "FDM")
length("retraction_length", 1, 0, 20, "Retraction", "Filament drawn back before a move through the open.")
speed("retraction_speed", 35, 1, 200, "Retraction speed", "The speed of the filament when it is drawn back.")
angle("connect_fill_wet_min_angle", 30, 0, 180, "Fill joining angle", "Neighbouring fill lines are joined by a bead unless it turns more sharply.")
flag("cross_solid_fill_dry_move", true, "Retract over solid fill", "Retracts before a move across solid fill.")
flag("cross_sparse_fill_leaky_move", true, "Coast over sparse fill", "Stops feeding for a move across sparse fill.")
idle(flag("connect_fill_wet_move", true, "Join fill lines", "Joins neighbouring fill lines by a bead."))
idle(length("perim_wipe_fwd_distance", 3, 0, 20, "Forward wipe", "The length of a wipe onward along a loop."))
idle(length("perim_wipe_rev_distance", 4, 0, 20, "Reverse wipe", "The length of a wipe back along a loop."))
idle(speed("perim_wipe_fwd_speed", 40, 1, 500, "Forward wipe speed", "The speed of a wipe onward along a loop."))
idle(speed("perim_wipe_rev_speed", 50, 1, 500, "Reverse wipe speed", "The speed of a wipe back along a loop."))

section("Bridges", "FDM")
flag("bridging_enabled", true, "Bridges", "Spans gaps with lines that are anchored at both ends.")
length("bridge_max_length", 60, 1, 300, "Longest bridge", "Wider gaps are not spanned.")
length("bridge_anchor_depth", 1.5, 0, 10, "Anchor depth", "How far a bridge reaches onto the layer below.")
length("bridge_anchor_depth_min", 0.4, 0, 10, "Least anchor depth", "A line that reaches less far is not anchored.")
factor("bridge_extrusion_width_multiplier", 1, 0.5, 2, "Bridge width", "The width of bridge lines, in beads.")
angle("bridge_test_angle_spacing_coarse", 15, 1, 90, "Coarse angle step", "The step of the first search for a bridge's direction.")
angle("bridge_test_angle_spacing", 5, 0.5, 45, "Fine angle step", "The step of the second search for a bridge's direction.")
factor("bridge_test_line_spacing_coarse", 4, 0.5, 20, "Coarse line spacing", "Beads between the test lines of the first search.")
factor("bridge_test_line_spacing", 2, 0.5, 20, "Fine line spacing", "Beads between the test lines of the second search.")

section("Skirt and Priming", "FDM")
count("skirt_loops", 2, 0, 30, "Skirt loops", "Loops around the model that get the filament flowing.")
length("skirt_distance", 3, 0, 20, "Skirt distance", "The gap to the model; 0 makes a brim.")
count("skirt_layers", 1, 0, 20, "Skirt layers", "The height of the skirt.")
count("skirt_num_bottom_layers", 1, 1, 50, "Layers to surround", "The skirt keeps clear of this many layers of the model.")
idle(length("skirt_minimum_extrusion_length", 0, 0, 1000, "Least skirt filament", "The filament that the skirt should take."))
flag("prime_enabled", false, "Prime line", "Starts with a line along the edge of the bed.")
length("prime_edge_clearance", 5, 0, 50, "Prime line clearance", "The gap between that line and the edge.")
factor("prime_extrusion_multiplier", 2, 0.5, 5, "Prime line width", "The width of that line, in beads.")

section("Raft", "FDM")
length("raft_outer_border", 3, 0, 20, "Border", "How far the raft reaches beyond the model.")
length("raft_zbump", 0.15, 0, 1, "Gap", "Lifts the model's first layer, so that the raft comes off.")
count("raft_num_bottom_layers", 3, 1, 50, "Layers to cover", "The raft lies under this many layers of the model.")
speed("raft_first_layer_speed", 20, 1, 500, "First layer speed", "The speed of the raft's first layer.")
speed("raft_other_layers_speed", 45, 1, 500, "Other layers' speed", "The speed of the raft's other layers.")

local function raftSection(id, title, layers, height, width, density, direction)
    local key, of = "raft_" .. id .. "_", " of the raft's " .. id .. "."
    count(key .. "num_layers", layers, 0, 10, title .. " layers", "The number of layers" .. of)
    length(key .. "layer_height", height, 0.05, 0.6, title .. " layer height", "The layer height" .. of)
    factor(key .. "extrusion_width_multiplier", width, 0.5, 4, title .. " line width", "In beads, the lines" .. of)
    percent(key .. "density", density, 0, 100, title .. " density", "The fill density" .. of)
    angle(key .. "angle", direction, 0, 180, title .. " angle", "The direction of the lines" .. of)
    count(key .. "num_perimeters", 0, 0, 10, title .. " perimeters", "Loops around the edge" .. of)
end
raftSection("base", "Base", 1, 0.3, 2, 40, 0)
raftSection("interface", "Interface", 1, 0.25, 1.25, 50, 90)
raftSection("surface", "Surface", 2, 0.2, 1, 100, 0)

section("Supports")
angle("support_angle_tol", 45, 5, 85, "Overhang angle", "Surfaces that lean further from the vertical are supported.")
percent("support_point_density", 65, 10, 90, "Contact density", "How close together supports touch an overhang.")
length("support_contact_tol", 0.2, 0, 2, "Plate contact", "Surfaces this near the plate rest on it.")
length("support_tip_length", 2, 0.2, 10, "Tip length", "The length over which a support narrows to its tip.")
length("support_tip_radius", 0.45, 0.05, 3, "Tip radius", "Thinner tips leave smaller marks and hold less.")
length("support_tip_penetration_distance", -0.2, -2, 1, "Tip gap", "The gap between a tip and the model; a negative one reaches into it.")
length("support_post_radius", 0.8, 0.2, 5, "Post radius", "The radius of posts and branches.")
length("support_trunk_radius", 2, 0.2, 10, "Trunk radius", "The radius to which the trunks of tall trees grow.")
length("support_base_length", 1, 0.2, 10, "Foot height", "The height of a support's foot.")
length("support_base_radius", 2.5, 0.5, 15, "Foot radius", "Wider feet hold better on the plate.")
length("support_clearance", 0.3, 0, 5, "Clearance", "The gap that supports keep from the model.")
length("support_strut_spacing", 0, 0, 100, "Strut spacing", "The height between level struts that brace posts; 0 for none.")
flag("support_on_model", true, "Posts on the model", "Posts that cannot reach the plate may stand on the model.")

section("Supports", "DLP")
length("support_lift", 5, 0, 20, "Lift", "How far above the plate a supported model is printed.")

section("Supports", "FDM")
count("support_num_perimeters", 1, 0, 10, "Support perimeters", "Loops around each support.")
percent("support_infill_density", 30, 0, 100, "Support density", "How much of a support is filled.")
pattern("support_infill_pattern", "Support pattern", "The pattern inside supports.")
angle("support_infill_angle", 0, 0, 180, "Support fill angle", "The direction of the lines inside supports.")

section("Machine Code", "FDM")
text("start_gcode", "", "Start code", "G-code to run after homing and heating.")
text("end_gcode", "", "End code", "G-code to run at the very end.")
idle(flag("verbose_gcode", true, "Comments", "Explains the G-code in comments."))

section("Several Extruders", "FDM")
idle(flag("mult_materials_single_filament", false, "One nozzle", "All materials pass through the same nozzle."))
idle(length("tool_change_retract_length", 10, 0, 100, "Tool change retraction", "Filament drawn back from an idle nozzle."))
idle(speed("tool_change_retract_speed", 20, 1, 200, "Tool change speed", "The speed of that retraction."))
idle(flag("oozewall_enabled", false, "Ooze wall", "Wipes each nozzle on a wall beside the model."))
idle(flag("oozewall_low_xy_corner", true, "Wall at the front left", "Puts the wall at the corner of least x and y."))
idle(length("oozewall_dist_from_model", 5, 0, 50, "Wall distance", "The gap between the wall and the model."))
idle(length("oozewall_edge_length", 5, 0, 50, "Wall edge", "The length of the wall's straight ends."))
idle(length("oozewall_weave_amplitude", 1, 0, 10, "Weave amplitude", "How far the wall weaves to each side."))
idle(length("oozewall_weave_pitch", 10, 1, 100, "Weave pitch", "The length of one wave."))
idle(count("oozewall_weave_num_points", 8, 2, 64, "Weave points", "The points of one wave."))
idle(factor("oozewall_first_layer_extrusion_multiplier", 1.5, 0.5, 4, "Wall foot width", "The width of the wall on the plate, in beads."))

return settings
