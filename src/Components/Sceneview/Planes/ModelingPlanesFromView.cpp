#include "Sceneview/Planes/ModelingPlanesFromView.h"

#include "Sceneview/Planes/ModelingPlanesDraw.h"

namespace zoDMG {

ModelingPlanesFromView::ModelingPlanesFromView(ModelingPlanes& planes, zoDMD::Camera& camera)
    : m_planes(&planes)
{
    camera.owner()->sigModified.addCallback(
        m_client, [this](const zoDMD::Modification& change) { onCameraModified(change); });
    update(camera);
}

void ModelingPlanesFromView::onCameraModified(const zoDMD::Modification& change)
{
    if (!m_active)
        return;
    if (const auto* camera = dynamic_cast<const zoDMD::Camera*>(change.attribute()))
        update(*camera);
}

void ModelingPlanesFromView::update(const zoDMD::Camera& camera)
{
    hyLinear::Plane plane = viewBasedDominantModelingPlane(camera.get());
    // It keeps its place and only turns.
    plane.origin = m_planes->getPlane().origin;
    m_planes->setPlane(plane);
}

} // namespace zoDMG
