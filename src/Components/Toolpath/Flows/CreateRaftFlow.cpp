/*
 * Turns the footprint of the lowest model layers into a stack of raft layers, printed as base,
 * interface and surface sections. The flow unites the footprint, widens it by the outer border and
 * passes it to a stage that lays one raft layer per call. Each layer consists of perimeter rings
 * along the outline and a fill within them, both taken from the settings of its section. When the
 * layers of all sections are laid, further calls write nothing.
 */
#include "Toolpath/Flows/CreateRaftFlow.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Fill/CreateFill.h"
#include "Toolpath/Flows/GenerateFills.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/OffsetRegions.h"
#include "Toolpath/Flows/Outline.h"
#include "Toolpath/Flows/WriteLayerDebug.h"

namespace zoTLP {
namespace {

class CreateRaft : public OutlineStage {
public:
    explicit CreateRaft(const RaftSettings& settings) : m_settings(settings) {}

    // Finds the section of the next layer by adding up layer counts. With 1, 2 and 3 layers the
    // sections end at 1, 3 and 6, so layer 3 is the first of the surface. A section without layers
    // is passed over, as its end equals that of the one before.
    void iterate(QZFlow::Output<ToolpathGroup> out)
    {
        const std::pair<const RaftSectionSettings&, ToolpathLinetype> sections[] = {
            {m_settings.base, ToolpathLinetype::RaftBase},
            {m_settings.interface, ToolpathLinetype::RaftInterface},
            {m_settings.surface, ToolpathLinetype::RaftSurface}};
        std::int64_t sectionEnd = 0;
        for (const auto& [section, linetype] : sections) {
            sectionEnd += section.num_layers;
            if (m_nextLayer >= sectionEnd)
                continue;

            ToolpathGroup layer = layToolpaths(section);
            // Set once the rings and the fill are together, so both get the line type of the
            // section.
            setAll(layer.toolpaths, &ToolpathMetadata::linetype, linetype);
            TP_LOG("TPFLOW", 1) << "CreateRaft: layer=" << m_nextLayer << " raft=" << layer.size()
                                << std::endl;
            *out++ = std::move(layer);
            // Advanced only after the layer is laid, since layToolpaths reads it for the layer
            // number and the fill angle.
            ++m_nextLayer;
            return;
        }
    }

private:
    ToolpathGroup layToolpaths(const RaftSectionSettings& section) const
    {
        const double halfBead = 0.5 * section.beadWidth;
        const auto offsets =
            ringOffsets(std::int64_t(section.num_perimeters), -halfBead, -halfBead);
        std::vector<Region> inner;
        ToolpathGroup layer(offsetMult(outline(), offsets, kLayerMiterLimit, &inner));
        layer.layer = m_nextLayer;
        downsample(layer.toolpaths, m_settings.downsample_min_length);

        // Each island is shrunk on its own to keep its polygon id, or a move from one island to
        // the next could be extruded across the bed.
        const FillSettings& fill = section.fillSettings;
        for (const Region& island : inner) {
            for (Region& area : grow(island, offsets.empty() ? -halfBead : -section.beadWidth)) {
                setAll(area.toolpaths, &ToolpathMetadata::regionId, getNextRegionId());
                // The downsampling above reached only the rings; `inner` is a separate list, so
                // its areas are thinned here, before they are filled.
                downsample(area.toolpaths, m_settings.downsample_min_length);
                layer.addToolpaths(
                    createFill(fill, area, fillAngle(fill, m_nextLayer), m_nextLayer));
            }
        }
        return layer;
    }

    RaftSettings m_settings;
    // Counts from the bed across all sections, so the fill angles keep alternating where one
    // section meets the next.
    std::int32_t m_nextLayer = 0;
};

} // namespace

void CreateRaftFlow::setup()
{
    using QZFlow::AlgoFactory;

    const double downsampleLength = m_settings.getFloat("profile.downsample_min_length");
    const RaftSettings raft = constructRaftSettings(m_settings);
    // Without a raft the output stays an empty stream, and the footprint is never united.
    if (!raft.raft_enabled)
        return;
    const std::vector<double> border{raft.raft_outer_border};

    auto& outline = makeNode(AlgoFactory<Outline>(raft.raft_num_bottom_layers, true), input());
    auto& outlineToGroup = makeNode(AlgoFactory<RegionToGroup>(), outline);
    auto& offset = makeNode(AlgoFactory<OffsetRegions>(border, downsampleLength), outlineToGroup);
    auto& grown =
        makeNodeObserved(AlgoFactory<LayRings>(), make<WriteLayerDebug>("/raft-outline"), offset);
    output().consume(
        makeNodeObserved(AlgoFactory<CreateRaft>(raft), make<WriteLayerDebug>("/raft"), grown));
}

} // namespace zoTLP
