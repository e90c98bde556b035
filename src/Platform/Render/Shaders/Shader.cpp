/*
 * setUp gathers the text and inputs from the derived class's hooks, and opacity() then reads the
 * colours listed there, giving 1 if there are none. Clipping planes are held apart from this and
 * tested point by point.
 */
#include "Render/Shaders/Shader.h"

#include <algorithm>

namespace zoGR {

void ClippingPlanes::add(const hyLinear::Plane& plane)
{
    if (m_planes.size() < kMaxPlanes)
        m_planes.push_back(plane);
}

bool ClippingPlanes::keep(const hyLinear::Point& point) const
{
    return std::all_of(m_planes.begin(), m_planes.end(),
                       [&](const hyLinear::Plane& plane) { return plane.eval(point) >= 0; });
}

void Shader::setUp()
{
    // The hooks append, so without clearing first a second call would double the text and list the
    // inputs twice.
    for (std::string& text : m_texts)
        text.clear();
    m_uniforms.clear();
    m_attributes.clear();
    onGenerateKey();
    onSetupProgramInputs();
}

float Shader::opacity() const
{
    float lowest = 1;
    for (const Uniform* uniform : m_uniforms) {
        if (const auto* color = dynamic_cast<const ColorUniform*>(uniform))
            lowest = std::min(lowest, color->get().a);
    }
    return lowest;
}

void Shader::addShaderObject(ShaderStage stage, std::string_view text, std::string_view preamble)
{
    m_texts[int(stage)].append(preamble).append(text);
}

} // namespace zoGR
