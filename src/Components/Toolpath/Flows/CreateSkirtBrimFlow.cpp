/*
 * Draws the same set of loops around the model's footprint on each skirt layer. The flow unites
 * the footprint of the lowest layers and moves it out by the skirt distance, and the stage then
 * lays all loops of one layer per call. After the last skirt layer it writes nothing.
 */
#include "Toolpath/Flows/CreateSkirtBrimFlow.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/OffsetRegions.h"
#include "Toolpath/Flows/Outline.h"
#include "Toolpath/Settings/SettingRecords.h"

namespace zoTLP {
namespace {

class CreateSkirtBrim : public OutlineStage {
public:
    explicit CreateSkirtBrim(const SkirtBrimSettings& settings) : m_settings(settings) {}

    void iterate(QZFlow::Output<ToolpathGroup> out)
    {
        if (m_nextLayer >= m_settings.skirt_layers)
            return;

        const double width = m_settings.extrusion_width;
        // The first loop is half a width out, so that the edge of its bead, not its centre,
        // follows the outline. A negative number of loops throws std::length_error.
        const auto offsets = ringOffsets(m_settings.skirt_loops, 0.5 * width, width);
        for (Region& loop : offsetMult(outline(), offsets, kLayerMiterLimit)) {
            loop.layer = m_nextLayer;
            setAll(loop.toolpaths, &ToolpathMetadata::linetype, ToolpathLinetype::SkirtBrim);
            // Marks the loops as belonging to no perimeter of the model.
            setAll(loop.toolpaths, &ToolpathMetadata::perimeterIndex, kNoPerimeter);
            downsample(loop.toolpaths, m_settings.downsample_min_length);
            TP_LOG("TPFLOW", 1) << "CreateSkirtBrim: layer=" << m_nextLayer
                                << " skirtBrim=" << loop.toolpaths.size() << std::endl;
            *out++ = ToolpathGroup(std::move(loop));
        }
        // Counts layers, not groups: one call may write several loops, and all carry the same
        // layer number.
        ++m_nextLayer;
    }

private:
    SkirtBrimSettings m_settings;
    std::int32_t m_nextLayer = 0;
};

} // namespace

void CreateSkirtBrimFlow::setup()
{
    using QZFlow::AlgoFactory;

    const double downsampleLength = m_settings.getFloat("profile.downsample_min_length");
    const SkirtBrimSettings skirt = constructSkirtBrimSettings(m_settings);
    // Without a skirt or a brim the output stays an empty stream, and the footprint is never
    // united.
    if (!skirt.enabled || skirt.skirt_layers <= 0)
        return;
    // A brim has to touch the first layer; a skirt keeps clear of the layers above it too.
    const int numLayers = skirt.skirt_distance == 0 ? 1 : skirt.skirt_num_bottom_layers;
    // Comes on top of the half width that CreateSkirtBrim adds: a distance of 3 and a width of 0.4
    // put the centre of the first loop at 3.2.
    const std::vector<double> distance{skirt.skirt_distance};

    auto& outline = makeNode(AlgoFactory<Outline>(numLayers, false), input());
    auto& outlineToGroup = makeNode(AlgoFactory<RegionToGroup>(), outline);
    auto& offset = makeNode(AlgoFactory<OffsetRegions>(distance, downsampleLength), outlineToGroup);
    auto& grown = makeNode(AlgoFactory<LayRings>(), offset);
    output().consume(makeNode(AlgoFactory<CreateSkirtBrim>(skirt), grown));
}

} // namespace zoTLP
