#include "Torpedo/ToolpathGen.h"

#include "Torpedo/JobSettings.h"

#include <cmath>

namespace zoTPD {
namespace {

// Toolpaths whose heights differ by no more than this share a preview layer.
constexpr float kLayerTolerance = 0.001f; // cm

PathRole roleOf(const zoTLP::Toolpath& toolpath)
{
    if (toolpath.isRapid())
        return PathRole::Travel;
    return toolpath.isFillSparse() ? PathRole::SparseFill : PathRole::Other;
}

} // namespace

ToolpathGen::ToolpathGen(const zoSLC::Slicing* slicing, Document printerType, Document profile,
                         Document material)
    : m_slicing(slicing), m_printerType(std::move(printerType)), m_profile(std::move(profile)),
      m_material(std::move(material))
{
    init();
}

void ToolpathGen::init()
{
    assignPrinterType(m_settings, zoPLST::asDictionary(m_printerType));
    assignMaterial(m_settings, zoPLST::asDictionary(m_material));
    assignProfile(m_settings, zoPLST::asDictionary(m_profile));
}

float ToolpathGen::getRaftHeight() const
{
    if (!m_settings.getBool("profile.raft_enabled"))
        return 0;
    const auto heightOf = [this](const std::string& section) {
        const float layers = float(m_settings.getInt("profile.raft_" + section + "_num_layers"));
        return layers * m_settings.getFloat("profile.raft_" + section + "_layer_height");
    };
    const float base = heightOf("base");
    const float interface = heightOf("interface");
    return (interface + base) + heightOf("surface");
}

void ToolpathGen::visualizeToolpath(const zoTLP::Toolpath& toolpath)
{
    if (toolpath.empty())
        return;
    const float z = toolpath.findConsensusZ();
    if (m_layers.empty() || std::abs(m_layers.back().z - z) > kLayerTolerance)
        m_layers.emplace_back(z);

    VisualizeLayer& layer = m_layers.back();
    if (toolpath.isRapid() && layer.meshes.empty())
        return;
    if (auto strip = constructLineStrip(toolpath)) {
        layer.meshes.push_back(std::move(strip));
        layer.colors.push_back(toolpath.computeDisplayColor());
        layer.roles.push_back(roleOf(toolpath));
    }
}

hy::Reference<hyGeom::CompactMesh> ToolpathGen::constructLineStrip(const zoTLP::Toolpath& toolpath)
{
    const int numPoints = int(toolpath.size());
    if (numPoints < 2)
        return nullptr;

    const int length = toolpath.closed() ? numPoints + 1 : numPoints;
    auto mesh = hy::make<hyGeom::CompactMesh>(length);
    mesh->resizeLineStripArrays(length, 1);
    mesh->getLineStripLengths()[0] = length;
    for (int i = 0; i < length; ++i) {
        mesh->getVertices()[i] = toolpath[i % numPoints].asPointFlt();
        mesh->getLineStripPoints()[i] = i % numPoints;
    }
    return mesh;
}

} // namespace zoTPD
