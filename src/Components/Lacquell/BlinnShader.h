// The shader of a Blinn material. It names the inputs that the material calls for; the program
// text and the uniform values come from the drawing side.
#pragma once

#include "Patinor/Blinn.h"
#include "Render/Shaders/Shader.h"

namespace zoMGR {

class BlinnShader : public zoGR::Shader {
public:
    explicit BlinnShader(hy::Reference<const zoMAT::Blinn> material);

    const zoMAT::Blinn& material() const { return *m_material; }

    void onSetupUniforms(const hyGeom::Camera&, hyRen::DeviceContext&) override {}
    void onClearUniforms() override {}

protected:
    void onGenerateKey() override {}
    // Read at each set-up, so that a changed material takes effect at the next one.
    void onSetupProgramInputs() override;

private:
    hy::Reference<const zoMAT::Blinn> m_material;
    zoGR::ShaderAttribute m_vertices;
    zoGR::ShaderAttribute m_normals;
    zoGR::Texture2DUniform m_bumpmap{"bumpmap", 0};
    zoGR::Texture2DUniform m_colormap{"colormap", 1};
    zoGR::Texture2DUniform m_refmap{"refmap", 2};
};

} // namespace zoMGR
