/*
 * Builds the stock looks from one vertex text and one fragment text, with the feature bits given
 * to the constructor turned into #define lines ahead of the fragment text. The base class's setUp
 * calls onGenerateKey and then onSetupProgramInputs. Looks with equal bits therefore have equal
 * text and differ only in the values of their uniforms.
 */
#include "Render/Shaders/StockShaders.h"

#include "Shapes/Mesh/PointMesh.h"

namespace zoGR {
namespace {

constexpr const char* kVertexText = R"glsl(
uniform mat4 ModelViewProjMatrix;
uniform mat4 ModelViewNormalMatrix;
attribute vec4 vertices;
attribute vec3 normals;
attribute vec2 uvs;
attribute vec4 colors;
varying vec3 normal;
varying vec2 uv;
varying vec4 vertexColor;

void main()
{
    gl_Position = ModelViewProjMatrix * vertices;
#ifdef CLIPPING
    gl_ClipVertex = gl_Position;
#endif
    // Zero stands for a mesh without normals, whose constant (1, 1, 1) is no unit vector.
    normal = normals == vec3(1.0) ? vec3(0.0) : (ModelViewNormalMatrix * vec4(normals, 0.0)).xyz;
    uv = uvs;
    vertexColor = colors;
}
)glsl";

// The order of the blocks matters. TINTED_BACK picks the second colour before the texture
// multiplies it, while PLAIN_BACK comes later and replaces the textured result, though fully clear
// texels are already discarded on both sides. That discard also avoids dividing by a zero alpha
// when premultiplication is undone: (0.2, 0, 0, 0.5) becomes (0.4, 0, 0, 0.5). A dash fills the
// first 0.6 of each fiftieth of the line, so with no offset uv.x = 0.01 gives 0.5 and is drawn,
// while 0.015 gives 0.75 and is not.
constexpr const char* kFragmentText = R"glsl(
uniform vec4 color;
uniform vec4 secondColor;
uniform vec4 colorMult;
uniform sampler2D image;
uniform float patternOffset;
varying vec3 normal;
varying vec2 uv;
varying vec4 vertexColor;

const float kDashesPerLine = 50.0;
const float kDashShare = 0.6;
const vec3 kKeyLight = vec3(0.37, 0.56, 0.74);
const vec3 kFillLight = vec3(-0.74, -0.19, 0.65);

float brightness()
{
    if (normal == vec3(0.0))
        return 1.0;
    vec3 n = normalize(gl_FrontFacing ? normal : -normal);
    return 0.3 + 0.65 * max(dot(n, kKeyLight), 0.0) + 0.25 * max(dot(n, kFillLight), 0.0);
}

void main()
{
    vec4 result = color;
#ifdef DASHED
    if (fract((uv.x + patternOffset) * kDashesPerLine) > kDashShare)
        discard;
#endif
#ifdef TINTED_BACK
    if (!gl_FrontFacing)
        result = secondColor;
#endif
#ifdef TEXTURED
    vec4 texel = texture2D(image, uv);
    if (texel.a == 0.0)
        discard;
    result *= vec4(texel.rgb / texel.a, texel.a);
#endif
#ifdef PLAIN_BACK
    if (!gl_FrontFacing)
        result = secondColor;
#endif
#ifdef VERTEX_COLORED
    result *= vertexColor;
#endif
#ifdef LIT
    result.rgb *= brightness();
#endif
#ifdef MULTIPLIED
    result *= colorMult;
#endif
    gl_FragColor = result;
}
)glsl";

using hyGeom::PointMesh;

// Shaders keep pointers to these, so they live at namespace scope. One of each serves all stock
// shaders, as the matrices come in with evaluate().
const MVPUniform kModelViewProjection;
const MVNormalUniform kNormalMatrix;
// A mesh without colours reads as 1 in each component, so VERTEX_COLORED then leaves the colour
// unchanged.
const ShaderAttribute kAttributes[] = {{"vertices", PointMesh::VerticesName, 3, 0},
                                       {"normals", PointMesh::NormalsName, 3, 1},
                                       {"uvs", PointMesh::UVsName, 2, 2},
                                       {"colors", PointMesh::ColorsName, 4, 3}};

} // namespace

StockShader::StockShader(unsigned features, const hyUtil::Color& front, const hyUtil::Color& back,
                         zoRES::ImageKey image)
    : m_features(features)
{
    color.set(front);
    secondColor.set(back);
    texture.setImageKey(std::move(image));
}

void StockShader::onGenerateKey()
{
    constexpr std::pair<Feature, const char*> kMacros[] = {{Lit, "LIT"},
                                                           {Textured, "TEXTURED"},
                                                           {VertexColored, "VERTEX_COLORED"},
                                                           {TintedBack, "TINTED_BACK"},
                                                           {PlainBack, "PLAIN_BACK"},
                                                           {Dashed, "DASHED"},
                                                           {Multiplied, "MULTIPLIED"}};
    std::string macros;
    for (const auto& [feature, macro] : kMacros) {
        if (m_features & feature)
            macros.append("#define ").append(macro).append("\n");
    }
    addShaderObject(ShaderStage::Vertex, kVertexText);
    addShaderObject(ShaderStage::Fragment, kFragmentText, macros);
}

void StockShader::onSetupProgramInputs()
{
    addUniform(kModelViewProjection);
    addUniform(kNormalMatrix);
    addUniform(color);
    // Listed for every look, so opacity() counts its alpha even where back faces are not told
    // apart.
    addUniform(secondColor);
    addUniform(texture);
    for (const ShaderAttribute& attribute : kAttributes)
        addAttribute(attribute);
}

void DashedShader::onSetupProgramInputs()
{
    // The shared inputs come from the base; without this call the program would get only the
    // offset.
    StockShader::onSetupProgramInputs();
    addUniform(patternOffset);
}

} // namespace zoGR
