// The looks of meshes prepared for printing: flat facets for filament printers, a reflective sphere
// map for resin printers and for supports, a checker on overhanging faces, and a two-light look for
// the host. Each program compiles for desktop OpenGL 2.1 and, with HY_GLAPI_ES, for OpenGL ES.
#pragma once

#include "Render/Shaders/Shader.h"

namespace zoDMG {

// The two printer looks.
class VDTShader : public zoGR::Shader {
public:
    zoGR::ColorUniform baseColor{"baseColor", hyUtil::Color::white};
    zoGR::MVPUniform modelViewProj;
    zoGR::ShaderAttribute vertices{"vertices", "vertices", 3};

protected:
    void onSetupProgramInputs() override;
};

class VDTFDMShader : public VDTShader {
public:
    zoGR::MVUniform modelView;

protected:
    void onGenerateKey() override;
    void onSetupProgramInputs() override;
};

class VDTDLPShader : public VDTShader {
public:
    // The sphere map.
    zoGR::Texture2DUniform text{"text", 1};
    zoGR::MVUniform modelView;

protected:
    void onGenerateKey() override;
    void onSetupProgramInputs() override;
};

class VDTOverhangShader : public zoGR::Shader {
public:
    zoGR::ColorUniform color0{"color0", hyUtil::Color::red};
    zoGR::ColorUniform color1{"color1", hyUtil::Color::blue};
    zoGR::MVPUniform modelViewProj;
    zoGR::MVUniform modelView;
    zoGR::ViewInvMatrixUniform viewInverse;
    zoGR::ShaderAttribute vertices{"vertices", "vertices", 3};

protected:
    void onGenerateKey() override;
    void onSetupProgramInputs() override;
};

class VDTFixShader : public zoGR::Shader {
public:
    zoGR::ColorUniform diffuse{"diffuse", {0.67f, 0.67f, 0.67f, 1.0f}};
    zoGR::MVPUniform modelViewProj;
    zoGR::MVNormalUniform modelViewNormal;
    zoGR::ShaderAttribute vertices{"vertices", "vertices", 3};
    zoGR::ShaderAttribute normals{"normals", "normals", 3};

protected:
    void onGenerateKey() override;
    void onSetupProgramInputs() override;
};

} // namespace zoDMG
