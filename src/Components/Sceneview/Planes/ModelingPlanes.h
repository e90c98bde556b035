// The one working plane of the scene, on which tools place and move things. The host publishes it.
#pragma once

#include "Keel/Linear/Plane.h"
#include "Keel/Signal.h"

#include <memory>

namespace zoDMG {

class ModelingPlanes {
public:
    static std::unique_ptr<ModelingPlanes> create() { return std::make_unique<ModelingPlanes>(); }
    virtual ~ModelingPlanes() = default;

    const hyLinear::Plane& getPlane() const { return m_plane; }
    const hyLinear::ParamPlane& getParamPlane() const { return m_plane; }
    // Both signal, even when the plane stays the same.
    void setPlane(const hyLinear::Plane& plane) { setPlane(hyLinear::ParamPlane(plane)); }
    void setPlane(const hyLinear::ParamPlane& plane)
    {
        m_plane = plane;
        sigChanged.send(this);
    }

    bool isVisible() const { return m_visible; }
    void setVisibility(bool visible)
    {
        if (std::exchange(m_visible, visible) != visible)
            sigChanged.send(this);
    }

    hyRTB::SignalArg<ModelingPlanes*> sigChanged;

private:
    hyLinear::ParamPlane m_plane{hyLinear::Point::origin, hyLinear::Vector::unitY,
                                 hyLinear::Vector::unitZ};
    bool m_visible = true;
};

} // namespace zoDMG
