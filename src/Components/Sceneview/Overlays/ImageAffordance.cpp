/*
 * Chooses an image by state and draws it either facing the viewer or lying on a plane. Both kinds
 * take their size in pixels from the current image.
 */
#include "Sceneview/Overlays/ImageAffordance.h"

#include "Sceneview/Overlays/Billboard.h"
#include "Sceneview/Overlays/NamedImage.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Shapes/Mesh/Construct.h"

namespace zoDMG {

using namespace hyLinear;

ImageAffordance::ImageAffordance(const std::string& name)
    : m_looks{namedImage(name, "default"), namedImage(name, "highlight"),
              namedImage(name, "selected")}
{
    // No default look in a set of this name, so the name is tried as a plain image.
    if (!zoRES::imageOf(m_looks.front()))
        m_looks.front() = namedImage(name);
    m_current = m_looks.front();
}

void ImageAffordance::setState(AffordanceState state)
{
    if (size_t(state) < m_looks.size())
        m_current = m_looks[size_t(state)];
    // Covers a look missing from the set; the default may itself be missing.
    if (!zoRES::imageOf(m_current))
        m_current = m_looks.front();
}

void ImageAtPoint::draw(zoGR::Draw& draw) const
{
    Vector offset = m_screenOffset;
    // Moves the centre by half the size, right and down: a 32 by 16 image shifts by (16, 8), which
    // puts its top left corner on the position.
    if (m_alignment == AffordanceAlignment::TopLeft && current())
        offset += Vector(current()->xSize(), current()->ySize(), 0) / 2;
    drawBillboard(draw, current(), m_worldPosition, offset);
}

void ImageOnPlane::draw(zoGR::Draw& draw, const ParamPlane& plane) const
{
    if (!zoRES::imageOf(current()))
        return;

    const Point center = plane.eval(m_position);
    const double pixel = getScreenSpaceScale(center);
    // Normalized, so the scale of the plane's parameters affects the position but not the size.
    const Vector u = Normal(plane.u) * (current()->xSize() * pixel);
    const Vector v = Normal(plane.v) * (current()->ySize() * pixel);
    const Point corner = center - u / 2 - v / 2;
    // Grows with the distance from the eye: a factor of 0.01 at distance 50 lifts by 0.5.
    const double lift = m_liftFactor * distance(corner, documentCamera().getEyeLocation());
    const ParamPlane rectangle(corner + plane.normal * lift, plane.normal, u, v);

    const auto mesh = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructRectangle(rectangle, *mesh);

    draw.pushTransform();
    // Turning about the reversed normal through the centre makes positive angles clockwise from
    // above.
    draw.setTransform(
        AffineMatrix().rotate(m_rotation, Line(rectangle.eval(0.5, 0.5), Normal(-plane.normal))));
    draw.setLabel(m_label);
    draw.setImageKey(current());
    draw.setMesh(mesh);
    draw.setColor({1, 1, 1, 0.99f});
    draw.setDepthInteraction(zoGR::DepthInteraction::XRay);
    draw.emit();

    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    draw.popTransform();
    draw.setImageKey({});
    draw.setLabel(0);
}

} // namespace zoDMG
