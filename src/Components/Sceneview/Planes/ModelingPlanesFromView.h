// Keeps the modeling plane square to the principal axis along which the camera looks most, so that
// tools work on the plane that faces the viewer. The plane keeps its origin.
#pragma once

#include "Scene/Attributes/Camera.h"
#include "Sceneview/Planes/ModelingPlanes.h"

namespace zoDMG {

// The plane through the world origin whose normal is +X, +Y or +Z, whichever is most parallel to
// the view; ties go to the earlier axis.
hyLinear::Plane viewBasedDominantModelingPlane(const hyGeom::Camera& camera);

class ModelingPlanesFromView {
public:
    // Both must outlive this. Turns the plane at once.
    ModelingPlanesFromView(ModelingPlanes& planes, zoDMD::Camera& camera);
    ModelingPlanesFromView(const ModelingPlanesFromView&) = delete;
    ModelingPlanesFromView& operator=(const ModelingPlanesFromView&) = delete;

    // While active, every modification of the camera turns the plane, and the plane signals even
    // when its axis stays.
    void onCameraModified(const zoDMD::Modification& modification);
    // Whether or not active.
    void update(const zoDMD::Camera& camera);
    void setActive(bool active) { m_active = active; }

private:
    hyRTB::SignalClient m_client;
    ModelingPlanes* m_planes;
    bool m_active = true;
};

} // namespace zoDMG
