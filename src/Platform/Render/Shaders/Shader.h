// The description of a look: GLSL 1.20 text and the inputs that it reads. It needs no OpenGL
// context and is cheap to make, since all shaders of equal text share one compiled program.
//
// A program finds the item's colour in `uniform vec4 colorMult`. While there are clipping planes it
// is compiled with CLIPPING defined, and must then set gl_ClipVertex = gl_Position.
#pragma once

#include "Keel/Linear/Plane.h"
#include "Render/Shaders/Uniforms.h"

#include <vector>

namespace hyGeom {
class Camera;
}

namespace hyRen {
class DeviceContext;
}

namespace zoGR {

enum class ShaderStage { Vertex = 0, Fragment = 1 };
enum class PolygonMode { Fill = 0, Outline = 1 };

struct RasterizerState {
    float lineWidth = 1; // pixels
    PolygonMode polygonMode = PolygonMode::Fill;
};

// Planes in world space. Each keeps the side that its normal points to.
class ClippingPlanes {
public:
    // What every OpenGL offers; further planes are ignored.
    static constexpr size_t kMaxPlanes = 6;

    void add(const hyLinear::Plane& plane);
    const std::vector<hyLinear::Plane>& planes() const { return m_planes; }
    bool keep(const hyLinear::Point& point) const;

private:
    std::vector<hyLinear::Plane> m_planes;
};

class Shader : public hy::ReferenceCount {
public:
    Shader() = default;
    // The lists of inputs point into the shader.
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    ClippingPlanes& clippingPlanes() { return m_clippingPlanes; }
    const ClippingPlanes& clippingPlanes() const { return m_clippingPlanes; }
    RasterizerState& rasterizerState() { return m_rasterizerState; }
    const RasterizerState& rasterizerState() const { return m_rasterizerState; }

    // Asks the derived class for the text and the inputs anew. Emitting an item does this.
    void setUp();

    // An item whose shader has no program of its own is drawn matt, in its colour.
    bool hasProgram() const { return m_hasProgram; }
    const std::string& text(ShaderStage stage) const { return m_texts[int(stage)]; }
    const std::vector<const Uniform*>& uniforms() const { return m_uniforms; }
    const std::vector<const ShaderAttribute*>& attributes() const { return m_attributes; }
    // The lowest alpha among its colours.
    float opacity() const;

    // Called before and after an item is drawn, with the program in use.
    virtual void onSetupUniforms(const hyGeom::Camera&, hyRen::DeviceContext&) {}
    virtual void onClearUniforms() {}

protected:
    // Adds the text of both stages, which is the key of the compiled program.
    virtual void onGenerateKey() = 0;
    virtual void onSetupProgramInputs() = 0;

    // The preamble goes before the text.
    void addShaderObject(ShaderStage stage, std::string_view text, std::string_view preamble = {});
    // Both take members of the shader.
    void addUniform(const Uniform& uniform) { m_uniforms.push_back(&uniform); }
    void addAttribute(const ShaderAttribute& attribute) { m_attributes.push_back(&attribute); }

    bool m_hasProgram = true;

private:
    ClippingPlanes m_clippingPlanes;
    RasterizerState m_rasterizerState;
    std::string m_texts[2];
    std::vector<const Uniform*> m_uniforms;
    std::vector<const ShaderAttribute*> m_attributes;
};

} // namespace zoGR
