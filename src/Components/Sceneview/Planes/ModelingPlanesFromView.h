// Keeps the modelling plane turned to the principal plane that most faces the camera, where it is.
#pragma once

#include "Scene/Attributes/Camera.h"
#include "Sceneview/Planes/ModelingPlanes.h"

namespace zoDMG {

class ModelingPlanesFromView {
public:
    // Follows every modification of the camera's object from now on, and turns the plane at once.
    ModelingPlanesFromView(ModelingPlanes& planes, zoDMD::Camera& camera);

    void onCameraModified(const zoDMD::Modification& change);
    // Whether or not this is active.
    void update(const zoDMD::Camera& camera);
    // Suspends following without letting go of the camera.
    void setActive(bool active) { m_active = active; }

private:
    hyRTB::SignalClient m_client;
    ModelingPlanes* m_planes;
    bool m_active = true;
};

} // namespace zoDMG
