#include "Lacquell/BlinnShader.h"

#include "Shapes/Mesh/PointMesh.h"

namespace zoMGR {

BlinnShader::BlinnShader(hy::Reference<const zoMAT::Blinn> material)
    : m_material(std::move(material)), m_vertices{"vertices", hyGeom::PointMesh::VerticesName, 3,
                                                  -1},
      m_normals{"normals", hyGeom::PointMesh::NormalsName, 3, -1}
{
    // No program text of its own: the drawing side supplies it.
    m_hasProgram = false;
}

void BlinnShader::onSetupProgramInputs()
{
    addAttribute(m_vertices);
    addAttribute(m_normals);

    const zoMAT::Blinn& blinn = *m_material;
    const bool maps = blinn.useTextureMaps();
    if (blinn.getBumpMap() && maps && blinn.getBumpAMult() > 0) {
        m_bumpmap.setImageKey(blinn.getBumpMap());
        addUniform(m_bumpmap);
    }
    if (blinn.getTexture() && maps && blinn.getColorMix() > 0) {
        m_colormap.setImageKey(blinn.getTexture());
        addUniform(m_colormap);
    }
    if (blinn.getReflection()) {
        m_refmap.setImageKey(blinn.getReflection());
        addUniform(m_refmap);
    }
}

} // namespace zoMGR
