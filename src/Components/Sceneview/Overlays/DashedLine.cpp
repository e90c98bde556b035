/*
 * Draws a dashed segment 600 pixels long, rebuilt at each call for the current camera.
 */
#include "Sceneview/Overlays/DashedLine.h"

#include "Sceneview/Overlays/ScreenSpace.h"
#include "Shapes/Mesh/Construct.h"

namespace zoDMG {
namespace {

constexpr double kHalfLength = 300; // pixels
constexpr hyUtil::Color kColor{0.35f, 0.35f, 0.35f};

} // namespace

DashedLine::DashedLine() : m_shader(hy::make<zoGR::DashedShader>(kColor)) {}

void DashedLine::draw(zoGR::Draw& draw) const
{
    // Measured at the locked point if there is one, so the world length stays the same while the
    // origin slides.
    const double half = kHalfLength * getScreenSpaceScale(m_patternOrigin.value_or(m_line.origin));
    if (m_patternOrigin && half > 0) {
        const hyLinear::Vector slide = m_line.origin - *m_patternOrigin;
        const double sign = dot(slide, m_line.direction) < 0 ? -1 : 1;
        // The slide as a signed fraction of the full length: with half = 3, moving 1.5 along the
        // direction gives 1.5 / 6 = 0.25.
        m_shader->patternOffset.set(float(sign * slide.length() / (2 * half)));
    }

    const auto mesh = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructLineSegment({m_line.eval(-half), m_line.eval(half)}, *mesh);
    draw.setSpace(zoGR::Space::World);
    draw.setShader(m_shader);
    draw.setMesh(mesh);
    draw.emit();
    draw.setShader(nullptr);
}

} // namespace zoDMG
