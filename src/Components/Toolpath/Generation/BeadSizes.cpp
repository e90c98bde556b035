/*
 * Derives the height of a layer from its number and the width of a bead from its kind, both by way
 * of the project settings. Raft layers take the lowest numbers, so every lookup by layer first has
 * to know whether there is a raft and where its sections end. The stage at the end keeps a running
 * layer number and z, and relies on one group for each layer, in order from the bed up.
 */
#include "Toolpath/Generation/BeadSizes.h"

#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <array>
#include <iostream>
#include <map>

namespace zoTLP {
namespace {

constexpr std::array<const char*, 3> kRaftSections = {"base", "interface", "surface"};

std::string raftKey(std::size_t section, const char* name)
{
    return std::string("profile.raft_") + kRaftSections[section] + '_' + name;
}

// For each raft section, the first layer above it.
std::array<std::int64_t, 3> raftSectionEnds(const ProjectSettings& settings)
{
    std::array<std::int64_t, 3> ends{};
    std::int64_t layers = 0;
    // The ends are running sums: sections of 2, 3 and 1 layers give 2, 5 and 6. Layers 0 and 1 are
    // then base, 2 to 4 interface, 5 surface, and layer 6 is the first above the raft.
    for (std::size_t i = 0; i < ends.size(); ++i)
        ends[i] = layers += settings.getInt(raftKey(i, "num_layers"));
    return ends;
}

enum class BeadKind {
    SkirtBrim,
    RaftSurface,
    RaftInterface,
    RaftBase,
    Prime,
    OozeWall,
    Bridge,
    Fill,
    Perimeter,
    Support,
    Rapid,
    Unknown
};

// The first kind that fits holds. A travel has the metadata of the piece it leads to, so it is
// mostly given that piece's width, with which nothing is extruded.
BeadKind beadKind(const Toolpath& toolpath)
{
    const ToolpathLinetype linetype = toolpath.metadata.linetype;
    const std::pair<bool, BeadKind> tests[] = {
        {toolpath.isSkirtBrim(), BeadKind::SkirtBrim},
        {linetype == ToolpathLinetype::RaftSurface, BeadKind::RaftSurface},
        {linetype == ToolpathLinetype::RaftInterface, BeadKind::RaftInterface},
        {linetype == ToolpathLinetype::RaftBase, BeadKind::RaftBase},
        {toolpath.isPrime(), BeadKind::Prime},
        {toolpath.isOozeWall(), BeadKind::OozeWall},
        {toolpath.isBridge(), BeadKind::Bridge},
        {toolpath.isFill(), BeadKind::Fill},
        {toolpath.isPerimeter(), BeadKind::Perimeter},
        {toolpath.isSupport(), BeadKind::Support},
        {toolpath.isRapid(), BeadKind::Rapid}};
    for (const auto& [fits, kind] : tests) {
        if (fits)
            return kind;
    }
    std::cout << "Encountered invalid Toolpath type while assigning bead widths: " << toolpath
              << std::endl;
    return BeadKind::Unknown;
}

// The share of the plain width that a kind gets. Kinds without a key, such as skirt and brim, get
// 1, and so does the ooze wall above layer 0, as its multiplier is for the first layer alone. A
// rapid gets 0 and so ends up with no width.
float kindFactor(const ProjectSettings& settings, BeadKind kind, int layer)
{
    static const std::map<BeadKind, std::string> kKeys = {
        {BeadKind::RaftSurface, "profile.raft_surface_extrusion_width_multiplier"},
        {BeadKind::RaftInterface, "profile.raft_interface_extrusion_width_multiplier"},
        {BeadKind::RaftBase, "profile.raft_base_extrusion_width_multiplier"},
        {BeadKind::Prime, "profile.prime_extrusion_multiplier"},
        {BeadKind::OozeWall, "profile.oozewall_first_layer_extrusion_multiplier"},
        {BeadKind::Bridge, "profile.bridge_extrusion_width_multiplier"},
        {BeadKind::Fill, "profile.extrusion_width_infill_multiplier"},
        {BeadKind::Perimeter, "profile.extrusion_width_perimeters_multiplier"},
        {BeadKind::Support, "profile.extrusion_width_support_multiplier"}};

    if (kind == BeadKind::Rapid)
        return 0;
    const auto key = kKeys.find(kind);
    if (key == kKeys.end() || (kind == BeadKind::OozeWall && layer != 0))
        return 1;
    return settings.getFloat(key->second);
}

// What scales the filament fed for every bead of a layer.
float flowMultiplier(const ProjectSettings& settings, int layer)
{
    float multiplier = settings.getFloat("profile.extrusion_width_multiplier");
    // With a raft, layer 0 belongs to the raft base, so the first layer multiplier is left out.
    if (layer == 0 && !settings.getBool("profile.raft_enabled"))
        multiplier *= settings.getFloat("profile.extrusion_width_first_layer_multiplier");
    return multiplier;
}

float beadWidth(const ProjectSettings& settings, BeadKind kind, int layer)
{
    const float width = settings.getFloat("profile.extrusion_width");
    float multiplier = flowMultiplier(settings, layer);
    multiplier *= kindFactor(settings, kind, layer);
    // A width of 0.4 with a flow multiplier of 1.5 and a kind factor of 0.5 gives 0.3.
    return width * multiplier;
}

// A bead laid as wide as the wall that it fills comes with that width, in which its kind's factor
// is already; every other bead comes without one (a width of -1).
bool hasLaidWidth(const Toolpath& toolpath)
{
    return toolpath.getPathBeadWidth() > 0;
}

ToolpathPoint narrowed(const hyLinear::Point& point)
{
    return {float(point.x), float(point.y), float(point.z)};
}

} // namespace

double calcLayerHeight(const ProjectSettings& settings, int layer)
{
    const double first = settings.getDbl("profile.layer_height_first");
    const double other = settings.getDbl("profile.layer_height");
    if (!settings.getBool("profile.raft_enabled"))
        return layer == 0 ? first : other;

    const auto ends = raftSectionEnds(settings);
    // The first end above the layer picks the section, so a section of no layers, whose end equals
    // the one before it, is never picked. With ends 2, 5 and 6, layer 4 gets the interface height,
    // layer 6 the first layer height and layer 7 the ordinary one.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (layer < ends[i])
            return settings.getDbl(raftKey(i, "layer_height"));
    }
    return layer == ends.back() ? first : other;
}

float calcBeadWidth(const ProjectSettings& settings, const Toolpath& toolpath, int layer)
{
    // A laid width is scaled by the flow only; applying the kind's factor here would count it
    // twice. Any positive width is taken for a laid one, so a toolpath that has already been sized
    // must not be sized again.
    if (hasLaidWidth(toolpath))
        return toolpath.getPathBeadWidth() * flowMultiplier(settings, layer);
    return beadWidth(settings, beadKind(toolpath), layer);
}

void assignBeadSizes(ToolpathGroup& group, const ProjectSettings& settings, int layer)
{
    group.setPathBeadHeight(float(calcLayerHeight(settings, layer)));

    // Settings are looked up by name, which is too slow to do for every toolpath.
    std::map<BeadKind, float> widths;
    for (Toolpath& toolpath : group) {
        // Laid widths differ from bead to bead within a kind, so they are worked out one by one
        // and stay out of the table.
        if (hasLaidWidth(toolpath)) {
            toolpath.setPathBeadWidth(calcBeadWidth(settings, toolpath, layer));
            continue;
        }
        const auto [entry, isNew] = widths.try_emplace(beadKind(toolpath));
        if (isNew)
            entry->second = beadWidth(settings, entry->first, layer);
        toolpath.setPathBeadWidth(entry->second);
    }
}

void AssignBeadWidthsAndHeights::iterate(QZFlow::Output<ToolpathGroup> out)
{
    if (atEnd())
        return;
    ToolpathGroup group = input().take();

    // The height is added before z is set, which puts the beads at the top of their layer. Layers
    // of 0.03 and 0.02 lie at 0.03 and 0.05.
    m_z += float(calcLayerHeight(m_settings, m_layer));
    group.setAllZ(m_z);
    if (m_settings.getBool("profile.raft_enabled") && m_layer == raftSectionEnds(m_settings).back())
        setAll(group.toolpaths, &ToolpathMetadata::zBump, true);
    assignBeadSizes(group, m_settings, m_layer);
    const hyLinear::Range3d bed = constructBedBounds(m_settings).range;
    // The clamp covers z as well, so it has to follow setAllZ.
    group.constrain(narrowed(bed.min), narrowed(bed.max));

    ++m_layer;
    ++input();
    *out++ = std::move(group);
}

} // namespace zoTLP
