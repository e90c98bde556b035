/*
 * Copies the project settings that operation generation needs into plain structs, so that later
 * stages hold values and look up no keys. The readers fill the profile and printer parts,
 * replacing the defaults of the header, and check what the factory relies on. OpGenSettings builds
 * the factory's settings first and then adds the values for the stages around it.
 */
#include "Toolpath/Operations/OpGenSettings.h"

#include "Toolpath/Settings/SettingRecords.h"

#include <stdexcept>

namespace zoTLP {
namespace {

// Shared by the reader of the count and the error message in readProfile.
constexpr char kExtruderCountKey[] = "printerType.printer_capabilities.num_extruders";
// The one printer type that shows how far a job has come.
constexpr char kProgressPrinterId[] = "5D8A2E7C-93B1-4C6F-A0E4-61F7B3D9C2A8";

// Guarantees at least x, y and z, because users index the result unchecked, such as
// home_position[2]. An array of two values throws, with the full key in the message; a longer one
// passes unchanged.
std::vector<float> readPosition(const ProjectSettings& settings, const std::string& name)
{
    const std::string key = "printerType.build_volume." + name;
    std::vector<float> position = settings.getFloatArray(key);
    if (position.size() < 3)
        throw std::invalid_argument(key + " needs three values");
    return position;
}

// Without a raft this is 0, whatever the layer counts say. With 1 base, 2 interface and 2 surface
// layers it is 5: layers 0 to 4 are raft, and layer 5 is the one that beadFeedRate treats as the
// model's first.
std::int64_t countRaftLayers(const ProjectSettings& settings)
{
    std::int64_t layers = 0;
    if (settings.getBool("profile.raft_enabled")) {
        // The keys come out as profile.raft_base_num_layers and so on. They are read only with the
        // raft on, so a profile without a raft may lack them.
        for (const std::string section : {"base", "interface", "surface"})
            layers += settings.getInt("profile.raft_" + section + "_num_layers");
    }
    return layers;
}

OperationFactorySettings::Profile readProfile(const ProjectSettings& settings)
{
    OperationFactorySettings::Profile p;
    p.speed_perimeters_internal = settings.getFloat("profile.speed_perimeters_internal");
    p.speed_perimeters_external = settings.getFloat("profile.speed_perimeters_external");
    p.speed_solid_infill = settings.getFloat("profile.speed_solid_infill");
    p.speed_sparse_infill = settings.getFloat("profile.speed_sparse_infill");
    p.speed_support_material = settings.getFloat("profile.speed_support_material");
    p.speed_bridge = settings.getFloat("profile.speed_bridge");
    p.speed_travel = settings.getFloat("profile.speed_travel");
    p.speed_first_layer_multiplier = settings.getFloat("profile.speed_first_layer_multiplier");
    p.name = settings.getStr("profile.name");
    p.start_gcode = settings.getStr("profile.start_gcode");
    p.end_gcode = settings.getStr("profile.end_gcode");
    p.verbose_gcode = settings.getBool("profile.verbose_gcode");
    p.disable_fan_first_layers = settings.getInt("profile.disable_fan_first_layers");
    p.raft_layers = countRaftLayers(settings);
    p.raft_first_layer_speed = settings.getFloat("profile.raft_first_layer_speed");
    p.raft_other_layers_speed = settings.getFloat("profile.raft_other_layers_speed");
    p.perim_wipe_fwd_speed = settings.getFloat("profile.perim_wipe_fwd_speed");
    p.perim_wipe_rev_speed = settings.getFloat("profile.perim_wipe_rev_speed");
    p.perim_wipe_fwd_distance = settings.getFloat("profile.perim_wipe_fwd_distance");
    p.perim_wipe_rev_distance = settings.getFloat("profile.perim_wipe_rev_distance");
    p.extruder_ids = constructExtruderIds(settings);
    p.mult_materials_single_filament = settings.getBool("profile.mult_materials_single_filament");
    p.extrusion_width = settings.getFloat("profile.extrusion_width");
    // With a single filament the factory uses the first extruder id as its one nozzle, so an empty
    // list is refused here, before any operation is made.
    if (p.mult_materials_single_filament && p.extruder_ids.empty())
        throw std::invalid_argument(std::string(kExtruderCountKey) + " must be at least 1");
    return p;
}

OperationFactorySettings::PrinterType readPrinterType(const ProjectSettings& settings)
{
    OperationFactorySettings::PrinterType p;
    p.name = settings.getStr("printerType.manufacturer") + ", ";
    p.name += settings.getStr("printerType.name");
    // The retraction and tool change values are keyed under the profile, although they are kept
    // with the printer's fields.
    p.retraction_length = settings.getFloat("profile.retraction_length");
    p.retraction_speed = settings.getFloat("profile.retraction_speed");
    p.z_axis_feed_rate = settings.getFloat("printerType.printer_capabilities.z_axis_feed_rate");
    p.bed_temp_max = settings.getFloat("printerType.printer_capabilities.bed_temp_max");
    p.tool_change_retract_speed = settings.getFloat("profile.tool_change_retract_speed");
    p.tool_change_retract_length = settings.getFloat("profile.tool_change_retract_length");
    p.num_extruders = settings.getInt(kExtruderCountKey);
    p.park_position = readPosition(settings, "park_position");
    p.bed_size = readPosition(settings, "bed_size");
    p.bed_offset = readPosition(settings, "bed_offset");
    p.home_position = readPosition(settings, "home_position");
    return p;
}

} // namespace

OperationFactorySettings::OperationFactorySettings(const ProjectSettings& settings)
    : profile(readProfile(settings)), printerType(readPrinterType(settings))
{
    // The diameter is stored in the unit it came in; the factory converts it when it builds a
    // bead.
    temp_extruder_default = settings.getFloat("profile.temp_extruder_default");
    temp_bed = settings.getFloat("profile.temp_bed");
    filament_diameter = settings.getFloat("profile.filament_diameter");
}

// Members are built in the order of their declaration, so factory must stay declared before
// bed_offset, which is copied out of it.
OpGenSettings::OpGenSettings(const ProjectSettings& settings)
    : factory(settings), bed_offset(factory.printerType.bed_offset),
      min_layer_time(settings.getFloat("profile.min_layer_time")),
      speed_extrude_minimum(settings.getFloat("profile.speed_extrude_minimum")),
      raft_zbump(settings.getFloat("profile.raft_zbump")),
      emit_progress(settings.getStr("printerType.id") == kProgressPrinterId)
{}

} // namespace zoTLP
