// One filament job: the settings that the generators read, filled from the job's three documents,
// and the preview of the toolpaths that they make of it.
#pragma once

#include "Toolpath/Model/Toolpath.h"
#include "Toolpath/Settings/ProjectSettings.h"
#include "Torpedo/VisualizeLayer.h"
#include "Trellis/PropertyList/Item.h"

namespace zoSLC {
class Slicing;
}

namespace zoTPD {

using Document = hy::Reference<const zoPLST::Item>;

class ToolpathGen : public hy::ReferenceCount {
public:
    // Throws std::invalid_argument, naming the document and the key, for a value that is missing or
    // of the wrong kind, and std::runtime_error when "ToolpathSchema.json" cannot be used.
    ToolpathGen(const zoSLC::Slicing* slicing, Document printerType, Document profile,
                Document material);

    const zoTLP::ProjectSettings& getProjectSettings() const { return m_settings; }
    // What the raft adds under the model, in cm; 0 without a raft.
    float getRaftHeight() const;

    // Adds the toolpath to the last preview layer, or to a new one when its height is another.
    void visualizeToolpath(const zoTLP::Toolpath& toolpath);
    // Null for fewer than two points.
    static hy::Reference<hyGeom::CompactMesh> constructLineStrip(const zoTLP::Toolpath& toolpath);

    // A layer that is not there throws std::out_of_range.
    int numLayers() const { return int(m_layers.size()); }
    const VisualizeLayer& getLayer(int layer) const { return m_layers.at(layer); }
    float getLayerZ(int layer) const { return m_layers.at(layer).z; }
    const auto& getMeshes(int layer) const { return m_layers.at(layer).meshes; }
    const auto& getColors(int layer) const { return m_layers.at(layer).colors; }

private:
    void init();

    const zoSLC::Slicing* m_slicing; // neither owned nor read
    Document m_printerType;
    Document m_profile;
    Document m_material;
    zoTLP::ProjectSettings m_settings;
    std::vector<VisualizeLayer> m_layers;
};

} // namespace zoTPD
