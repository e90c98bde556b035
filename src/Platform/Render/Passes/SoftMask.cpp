/*
 * Keeps a picture in one of two offscreen buffers and draws it through effect shaders on a square.
 * A user calls resize first, then begin, draws into the bound buffer, blurs as often as needed and
 * finally calls show with a shader of its own. The blur is itself a show of the picture into the
 * scratch buffer, after which the two change places. EffectShader pairs a fragment text with the
 * common vertex stage, which derives the texture coordinates from the square's corners.
 */
#include "Render/Passes/SoftMask.h"

#include "Render/Device/GL.h"
#include "Render/DrawSystem.h"
#include "Shapes/Mesh/Construct.h"

namespace zoGR {
namespace {

// The square's corners at -1 and 1 become texture coordinates 0 and 1, so the formula holds only
// for a mesh of that extent.
constexpr const char* kVertexText = R"glsl(
uniform mat4 ModelViewProjMatrix;
uniform mat4 ModelViewMatrix;
attribute vec4 vertices;
varying vec3 position;
varying vec2 uv;

void main()
{
    gl_Position = ModelViewProjMatrix * vertices;
#ifdef CLIPPING
    gl_ClipVertex = gl_Position;
#endif
    position = (ModelViewMatrix * vertices).xyz;
    uv = 0.5 * vertices.xy + 0.5;
}
)glsl";

// Nine Gaussian taps in five lookups, the outer ones falling between two texels.
constexpr const char* kBlurText = R"glsl(
uniform sampler2D mask;
uniform vec4 colorMult;
varying vec2 uv;

float pairAt(float texels)
{
    vec2 offset = texels * colorMult.rg; // The colour carries the step from texel to texel.
    return texture2D(mask, uv - offset).r + texture2D(mask, uv + offset).r;
}

void main()
{
    vec4 center = texture2D(mask, uv);
    float blurred = 0.2270 * center.r + 0.3162 * pairAt(1.3846) + 0.0703 * pairAt(3.2308);
    gl_FragColor = vec4(blurred, center.gba);
}
)glsl";

const MVPUniform kModelViewProjection;
const MVUniform kModelView;
const ShaderAttribute kVertices{"vertices", hyGeom::PointMesh::VerticesName, 3, 0};

hy::Reference<const Mesh> makeSquare()
{
    const auto square = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructRectangle({-1, 1}, {-1, 1}, 0, 2, *square);
    return hy::make<Mesh>(square, Primitive::Triangles);
}

} // namespace

// The pointer is kept and not the text, so the string has to outlive the shader, as a literal
// does.
EffectShader::EffectShader(const char* fragmentText) : m_fragmentText(fragmentText)
{
    setUp();
}

void EffectShader::onGenerateKey()
{
    addShaderObject(ShaderStage::Vertex, kVertexText);
    addShaderObject(ShaderStage::Fragment, m_fragmentText);
}

void EffectShader::onSetupProgramInputs()
{
    addUniform(kModelViewProjection);
    addUniform(kModelView);
    addAttribute(kVertices);
}

SoftMask::SoftMask() : m_square(makeSquare()), m_blur(kBlurText)
{
    // The view spans just the square, which therefore fills the viewport when it is shown without
    // a placement.
    m_flatView.setFrustum({true, {{-1, -1}, {1, 1}}, {-1, 1}});
}

void SoftMask::resize(int width, int height)
{
    // At an unchanged size the picture survives, so this may be called for every frame.
    if (m_picture && m_picture->info.width == width && m_picture->info.height == height)
        return;
    m_picture = DrawSystem::createFBOKey({width, height});
    m_scratch = DrawSystem::createFBOKey({width, height});
}

bool SoftMask::hasPicture(hyRen::DeviceContext& device) const
{
    return device.frameBuffer(m_picture).wasDrawnTo();
}

void SoftMask::begin(hyRen::DeviceContext& device)
{
    glClearColor(0, 0, 0, 0);
    // The picture comes second so that it stays bound for drawing. The scratch buffer is cleared
    // too, because a blur under a scissor writes only part of it and the rest becomes visible once
    // the two are swapped.
    for (const hyRen::FBOKey& key : {m_scratch, m_picture}) {
        device.frameBuffer(key).bind();
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void SoftMask::blur(hyRen::DeviceContext& device)
{
    // The result has to replace what the scratch buffer holds.
    glDisable(GL_BLEND);
    const hyUtil::Color across{1.0f / float(m_picture->info.width), 0};
    const hyUtil::Color upwards{0, 1.0f / float(m_picture->info.height)};
    // One pass along each axis gives the two-dimensional blur with far fewer lookups. A width of
    // 256 makes the first step (1/256, 0). The weights, 0.2270 + 2 * 0.3162 + 2 * 0.0703, add up
    // to 1, so an even area keeps its value. A buffer cannot be read while it is drawn to, hence
    // the swap after each pass; after two, the keys are back in place and the picture is bound.
    for (const hyUtil::Color& step : {across, upwards}) {
        device.frameBuffer(m_scratch).bind();
        show(device, m_blur, step);
        m_picture.swap(m_scratch);
    }
}

void SoftMask::show(hyRen::DeviceContext& device, Shader& shader, const hyUtil::Color& color,
                    const hyGeom::Camera& camera, const hyLinear::AffineMatrix& placement) const
{
    device.frameBuffer(m_picture).bindTexture();
    device.draw({*m_square, shader, camera, placement, color});
    // Unbound so that the picture is not still a texture when it is next drawn to.
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SoftMask::show(hyRen::DeviceContext& device, Shader& shader, const hyUtil::Color& color) const
{
    show(device, shader, color, m_flatView, {});
}

} // namespace zoGR
