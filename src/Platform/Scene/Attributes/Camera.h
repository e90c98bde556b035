// The view of the document. Each change of the live camera is also a modification of its object.
#pragma once

#include "Scene/Object.h"
#include "Shapes/Camera.h"

namespace zoDMD {

class Camera : public Attribute {
public:
    explicit Camera(Object& owner) : Attribute(owner)
    {
        m_camera.addCallback(
            [this](auto*) { this->owner()->sigModified.send(TypedMod<Camera>(this)); });
    }

    hyGeom::Camera& get() { return m_camera; }
    const hyGeom::Camera& get() const { return m_camera; }

private:
    hyGeom::Camera m_camera;
};

} // namespace zoDMD
