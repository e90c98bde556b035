/*
 * Measures how far the view runs along each world axis and gives the modeling plane the winning
 * axis as its normal. This happens once on construction and then on each reported change of the
 * camera while active.
 */
#include "Sceneview/Planes/ModelingPlanesFromView.h"

#include <cmath>

namespace zoDMG {

using hyLinear::Normal;

hyLinear::Plane viewBasedDominantModelingPlane(const hyGeom::Camera& camera)
{
    const hyLinear::Vector view = camera.getViewVector();
    Normal normal = Normal::unitX;
    double score = std::abs(dot(view, Normal::unitX));
    // The sign of the view is dropped: a view of (0.5, -0.7, 0.5) scores 0.5, 0.7 and 0.5, so the
    // normal is +Y.
    for (const Normal& axis : {Normal::unitY, Normal::unitZ}) {
        const double alignment = std::abs(dot(view, axis));
        if (alignment > score) {
            normal = axis;
            score = alignment;
        }
    }
    return {hyLinear::Point::origin, normal};
}

ModelingPlanesFromView::ModelingPlanesFromView(ModelingPlanes& planes, zoDMD::Camera& camera)
    : m_planes(&planes)
{
    camera.owner()->sigModified.addCallback(
        m_client, [this](const zoDMD::Modification& change) { onCameraModified(change); });
    update(camera);
}

void ModelingPlanesFromView::onCameraModified(const zoDMD::Modification& modification)
{
    if (!m_active)
        return;
    // The signal belongs to the camera's owner, so a change may concern another attribute, which
    // the cast skips.
    if (const auto* camera = dynamic_cast<const zoDMD::Camera*>(modification.attribute()))
        update(*camera);
}

void ModelingPlanesFromView::update(const zoDMD::Camera& camera)
{
    hyLinear::Plane plane = viewBasedDominantModelingPlane(camera.get());
    plane.origin = m_planes->getPlane().origin;
    m_planes->setPlane(plane);
}

} // namespace zoDMG
