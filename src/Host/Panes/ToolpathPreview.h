// A filament job's toolpaths as the 3-D view shows them, by the job's layers: every layer up to the
// one shown, that one whole in the colours of its line types, and those below it dimmed and without
// their sparse fill, which would hide little and cost most of the frame. Each layer is two line
// meshes with a colour at every vertex, so that a job of a few hundred layers stays a few hundred
// items.
#pragma once

#include "Keel/Linear/Range.h"
#include "Render/Items/Draw.h"
#include "Torpedo/ToolpathGen.h"

#include <vector>

namespace zoQ {

class ToolpathPreview {
public:
    // The generator starts a preview layer at every change of height: the first `layerEnds[i]` of
    // them make up the job's first i + 1 layers.
    ToolpathPreview(const zoTPD::ToolpathGen& generator, const std::vector<int>& layerEnds);

    int numLayers() const { return int(m_layers.size()); }
    // Of the layer's first toolpath, in cm.
    double layerZ(int layer) const { return m_layers.at(layer).z; }

    // Emits layers 0 to `top` as the items of `source`; nothing for a top below 0.
    void emit(zoGR::DrawContext& context, const void* source, int top) const;

private:
    struct Layer {
        float z = 0;
        // Null where the layer has none.
        hy::Reference<hyGeom::CompactMesh> shell;
        hy::Reference<hyGeom::CompactMesh> sparseFill;
    };

    std::vector<Layer> m_layers;
};

// A frame round the box at height z, which shows where a layer lies on the meshes in it.
void emitLayerMark(zoGR::DrawContext& context, const void* source, const hyLinear::Range3d& box,
                   double z);

} // namespace zoQ
