// A view of the world. Eye space looks down -z with y up. Viewport coordinates are pixels from the
// top left corner with y down, as input events give them, and a depth from 0 (near) to 1 (far).
#pragma once

#include "Keel/Linear/ProjMatrix.h"
#include "Keel/Signal.h"

namespace hyGeom {

struct Viewport {
    hyLinear::Point2 origin;
    hyLinear::Vector2 size{1, 1};
};

struct EyeSpaceFrustum {
    bool orthographic = false;
    // What is seen of the plane at distance 1; of every plane when orthographic.
    hyLinear::Range2d frame{{-0.25, -0.25}, {0.25, 0.25}};
    hyLinear::Range1d depthRange{0.1, 1000}; // cm
};

// A frustum's frame, told as the whole vertical angle of view and width over height.
struct AngleAspect {
    double angle = 0;
    double aspect = 1;
};

// A value that is also the signal of its own changes. A copy has no connections; assigning keeps
// them and is a change.
class Camera : public hyRTB::SignalArg<Camera*> {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    Camera& operator=(const Camera& other);

    const Viewport& getViewport() const { return m_viewport; }
    void setViewport(const Viewport& viewport);

    const EyeSpaceFrustum& getFrustum() const { return m_frustum; }
    void setFrustum(const EyeSpaceFrustum& frustum);
    AngleAspect getAngleAspect() const;
    // Keeps the frame's centre, the kind of projection and the depth range.
    void setAngleAspect(const AngleAspect& shape);

    const hyLinear::AffineMatrix& getWorldToEye() const { return m_worldToEye; }
    void setWorldToEye(const hyLinear::AffineMatrix& worldToEye);
    // `up` need not be at right angles to the view, and gives way when it is parallel to it.
    void lookAt(const hyLinear::Point& eye, const hyLinear::Point& target,
                const hyLinear::Vector& up);

    hyLinear::Point getEyeLocation() const { return hyLinear::Point(m_eyeToWorld.translation()); }
    hyLinear::Normal getRightVector() const { return m_eyeToWorld.xAxis(); }
    hyLinear::Normal getUpVector() const { return m_eyeToWorld.yAxis(); }
    hyLinear::Normal getViewVector() const { return -m_eyeToWorld.zAxis(); }

    // Clip space is OpenGL's.
    hyLinear::ProjMatrix getEyeToClip() const;
    hyLinear::ProjMatrix getWorldToClip() const;
    hyLinear::ProjMatrix getWorldToViewport() const;
    hyLinear::ProjMatrix getViewportToWorld() const { return getWorldToViewport().inverse(); }

    // Starts at the eye; for an orthographic camera, on the near plane.
    hyLinear::Line getWorldSpaceRay(const hyLinear::Point2& pixel) const;

    // These two are false, and write nothing, for a point that is not in front of a perspective
    // eye.
    bool project(const hyLinear::Point& point, hyLinear::Point2& pixel) const;
    bool pixelDistance(const hyLinear::Point& a, const hyLinear::Point& b, double& distance) const;

    // How far the point lies in front of the eye.
    double screenDepthAtPoint(const hyLinear::Point& point) const
    {
        return -(point * m_worldToEye).z;
    }
    // The world size of that many pixels at a depth.
    double pixelScaleForDepth(double depth, double pixels = 1) const;

private:
    Viewport m_viewport;
    EyeSpaceFrustum m_frustum;
    hyLinear::AffineMatrix m_worldToEye;
    hyLinear::AffineMatrix m_eyeToWorld;
};

} // namespace hyGeom
