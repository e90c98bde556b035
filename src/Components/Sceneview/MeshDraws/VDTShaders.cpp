/*
 * Holds the GLSL sources of the print-preparation shaders and registers them with their inputs.
 * For each shader class onGenerateKey supplies the vertex and fragment stages, and
 * onSetupProgramInputs declares the uniforms and attributes those stages read, so the two must
 * change together. The FDM and DLP shaders build on the inputs of VDTShader, while the overhang
 * and fix shaders declare their full sets themselves.
 */
#include "Sceneview/MeshDraws/VDTShaders.h"

namespace zoDMG {

using zoGR::ShaderStage;

namespace {

constexpr const char* kFDMVertex = R"glsl(
uniform mat4 ModelViewProjMatrix;
uniform mat4 ModelViewMatrix;
attribute vec4 vertices;
varying vec4 worldPos; // in eye space, whatever the name says

void main()
{
    gl_Position = ModelViewProjMatrix * vertices;
#ifdef CLIPPING
    gl_ClipVertex = gl_Position;
#endif
    worldPos = ModelViewMatrix * vertices;
}
)glsl";

// Two lights of weight 0.55 over a constant 0.2. A face turned away from both keeps 0.2 of its
// colour; one facing L0 squarely gets 0.75, as L1 then lies just behind it. The sum peaks near
// 0.94, so the lighting never pushes a colour past its own value. The lights are fixed in eye
// space and follow the camera.
constexpr const char* kFDMFragment = R"glsl(
#ifdef HY_GLAPI_ES
precision highp float;
#endif
uniform vec4 baseColor;
varying vec4 worldPos;

void main()
{
    // The face's own normal, so that every triangle is lit flat.
    vec3 n = normalize(cross(dFdx(worldPos.xyz), dFdy(worldPos.xyz)));
    vec3 L0 = normalize(vec3(0.823363, 0.526204, 0.212563));
    vec3 L1 = normalize(vec3(-0.602833, 0.502506, 0.619742));
    float Ly0 = max(dot(n, L0), 0.0);
    float Ly1 = max(dot(n, L1), 0.0);
    gl_FragColor = vec4(baseColor.rgb * (0.55 * Ly0 + 0.55 * Ly1 + 0.2), baseColor.a);
}
)glsl";

// Passes on the position in eye space, where the camera is the origin, so the fragment stage can
// use it directly as the viewing direction.
constexpr const char* kDLPVertex = R"glsl(
uniform mat4 ModelViewProjMatrix;
uniform mat4 ModelViewMatrix;
attribute vec4 vertices;
varying vec3 eye;

void main()
{
    gl_Position = ModelViewProjMatrix * vertices;
#ifdef CLIPPING
    gl_ClipVertex = gl_Position;
#endif
    eye = (ModelViewMatrix * vertices).xyz;
}
)glsl";

// Looks up a sphere map by the reflected viewing direction. A face seen head-on at the centre of
// view reflects to (0, 0, 1), so m is 4 and the lookup hits the middle of the image, (0.5, 0.5).
// The image's own alpha is ignored; opacity comes from baseColor, so the fades work here too.
constexpr const char* kDLPFragment = R"glsl(
#ifdef HY_GLAPI_ES
precision highp float;
#endif
uniform vec4 baseColor;
uniform sampler2D text;
varying vec3 eye;

void main()
{
    vec3 n = normalize(cross(dFdx(eye), dFdy(eye)));
    vec3 u = normalize(eye);
    vec3 r = reflect(u, n);
    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
    vec4 texel = texture2D(text, vec2(r.x / m + 0.5, r.y / m + 0.5));
    gl_FragColor = vec4(texel.rgb * baseColor.rgb, baseColor.a);
}
)glsl";

// Goes through eye space back to world space, so the checker stays fixed to the scene when the
// camera moves.
constexpr const char* kOverhangVertex = R"glsl(
uniform mat4 ModelViewProjMatrix;
uniform mat4 ModelViewMatrix;
uniform mat4 ViewInvMatrix;
attribute vec4 vertices;
varying vec4 worldPos;

void main()
{
    gl_Position = ModelViewProjMatrix * vertices;
#ifdef CLIPPING
    gl_ClipVertex = gl_Position;
#endif
    worldPos = ViewInvMatrix * ModelViewMatrix * vertices;
}
)glsl";

// The product of the two waves makes the checker: equal signs give t = 1 and color1, opposite
// signs t = 0 and color0. At x = 0.0375, y = 0 the waves are +1 and -1, so color0 shows. Each
// square is half of SPACING wide. Height plays no part, and no lighting is applied.
constexpr const char* kOverhangFragment = R"glsl(
#ifdef HY_GLAPI_ES
precision highp float;
#endif
uniform vec4 color0;
uniform vec4 color1;
varying vec4 worldPos;

const float SPACING = 0.075;

float normCoord(float v)
{
    return mod(v, SPACING) / SPACING;
}

// +1 on the middle half of each period, -1 on the outer quarters, with soft edges.
float squareWave(float v)
{
    float c = normCoord(v);
    return (smoothstep(0.24, 0.26, c) * (1.0 - smoothstep(0.74, 0.76, c)) - 0.5) * 2.0;
}

void main()
{
    float t = squareWave(worldPos.x) * squareWave(worldPos.y) * 0.5 + 0.5;
    gl_FragColor = mix(color0, color1, t);
}
)glsl";

// Uses the mesh's own normals, so shading is smooth where they vary across a triangle. Their w is
// 0, which keeps translation out. On desktop GL the secondary colours carry the facing to the
// fragment stage.
constexpr const char* kFixVertex = R"glsl(
uniform mat4 ModelViewProjMatrix;
uniform mat4 ModelViewNormalMatrix;
attribute vec4 vertices;
attribute vec3 normals;
varying vec3 normal;

void main()
{
    gl_Position = ModelViewProjMatrix * vertices;
#ifdef CLIPPING
    gl_ClipVertex = gl_Position;
#endif
    normal = normalize(ModelViewNormalMatrix * vec4(normals, 0.0)).xyz;
#ifndef HY_GLAPI_ES
    gl_FrontSecondaryColor = vec4(1.0);
    gl_BackSecondaryColor = vec4(0.0);
#endif
}
)glsl";

// Back faces are lit with the flipped normal. There is no constant term, so a surface turned away
// from both lights comes out black.
constexpr const char* kFixFragment = R"glsl(
#ifdef HY_GLAPI_ES
precision highp float;
#endif
uniform vec4 diffuse;
uniform vec4 colorMult;
varying vec3 normal;

void main()
{
    vec3 n = normalize(normal);
#ifdef HY_GLAPI_ES
    if (!gl_FrontFacing)
        n = -n;
#else
    // Some integrated drivers report gl_FrontFacing wrongly; the secondary colour does not lie.
    if (gl_SecondaryColor.r < 0.5)
        n = -n;
#endif
    vec3 colour0 = vec3(1.0, 0.986432, 0.909548);
    vec3 dir0 = normalize(vec3(0.823363, 0.212563, 0.526204));
    vec3 colour1 = vec3(0.909548, 0.951758, 1.0);
    vec3 dir1 = normalize(vec3(-0.602833, 0.619742, 0.502506));
    vec3 Idiff = max(dot(n, dir0), 0.0) * colour0 + max(dot(n, dir1), 0.0) * colour1;
    gl_FragColor = vec4(Idiff * diffuse.rgb, diffuse.a) * colorMult;
}
)glsl";

} // namespace

// The inputs that the FDM and DLP programs have in common; their overrides call this first and add
// their own.
void VDTShader::onSetupProgramInputs()
{
    addUniform(baseColor);
    addUniform(modelViewProj);
    addAttribute(vertices);
}

void VDTFDMShader::onGenerateKey()
{
    addShaderObject(ShaderStage::Vertex, kFDMVertex, "");
    addShaderObject(ShaderStage::Fragment, kFDMFragment, "");
}

// The vertex stage needs the model-view matrix besides the combined one, to hand on eye-space
// positions for the normal.
void VDTFDMShader::onSetupProgramInputs()
{
    VDTShader::onSetupProgramInputs();
    addUniform(modelView);
}

void VDTDLPShader::onGenerateKey()
{
    addShaderObject(ShaderStage::Vertex, kDLPVertex, "");
    addShaderObject(ShaderStage::Fragment, kDLPFragment, "");
}

void VDTDLPShader::onSetupProgramInputs()
{
    VDTShader::onSetupProgramInputs();
    addUniform(text);
    addUniform(modelView);
}

void VDTOverhangShader::onGenerateKey()
{
    addShaderObject(ShaderStage::Vertex, kOverhangVertex, "");
    addShaderObject(ShaderStage::Fragment, kOverhangFragment, "");
}

// Does not call the VDTShader version, since these stages read two colours and no baseColor.
void VDTOverhangShader::onSetupProgramInputs()
{
    addUniform(color0);
    addUniform(color1);
    addUniform(modelViewProj);
    addUniform(modelView);
    addUniform(viewInverse);
    addAttribute(vertices);
}

void VDTFixShader::onGenerateKey()
{
    addShaderObject(ShaderStage::Vertex, kFixVertex, "");
    addShaderObject(ShaderStage::Fragment, kFixFragment, "");
}

// The only program here that reads normals from the mesh, so the geometry drawn with it must
// supply them.
void VDTFixShader::onSetupProgramInputs()
{
    addUniform(diffuse);
    addUniform(modelViewProj);
    addUniform(modelViewNormal);
    addAttribute(vertices);
    addAttribute(normals);
}

} // namespace zoDMG
