#include "Panes/OrbitCamera.h"

#include <algorithm>
#include <cmath>

namespace zoQ {

namespace {

constexpr double kFieldOfView = 0.6;  // rad, vertical
constexpr double kOrbitSpeed = 0.008; // rad a pixel
constexpr double kZoomStep = 1.15;    // a notch of the wheel
constexpr double kMinPitch = 0.05;    // rad; the camera stays above the plate
constexpr double kMaxPitch = M_PI - 0.05;
constexpr double kMinDistance = 0.5;  // cm
constexpr double kMaxDistance = 5000; // cm
// The depth range, as shares of the distance; the render fits it to the scene.
constexpr double kNearShare = 0.01;
constexpr double kFarShare = 100;
// Of the plate shown when there is nothing to fit: its height counts this much.
constexpr double kPlateHeightShare = 0.3;

} // namespace

void OrbitCamera::fit(const std::vector<hyLinear::Range3d>& boxes, const hyLinear::Range3d& volume)
{
    hyLinear::Range3d all;
    for (const hyLinear::Range3d& box : boxes)
        all.include(box);
    if (all.isEmpty()) {
        all = volume;
        if (all.isEmpty() || !std::isfinite(all.max.x - all.min.x))
            all = {hyLinear::Point(-10, -10, 0), hyLinear::Point(10, 10, 20)};
        m_yaw = -M_PI / 2;
        m_pitch = 1.0;
        all.max.z = all.min.z + (all.max.z - all.min.z) * kPlateHeightShare;
    }
    m_target = hyLinear::Point((all.min.x + all.max.x) / 2, (all.min.y + all.max.y) / 2,
                               (all.min.z + all.max.z) / 2);
    const double radius = 0.5 * (all.max - all.min).length();
    m_distance = std::clamp(radius / std::sin(kFieldOfView / 2) * 1.1, 1.0, kMaxDistance);
}

void OrbitCamera::orbit(double dx, double dy)
{
    m_yaw -= dx * kOrbitSpeed;
    m_pitch = std::clamp(m_pitch - dy * kOrbitSpeed, kMinPitch, kMaxPitch);
}

void OrbitCamera::pan(double dx, double dy, int viewHeight)
{
    const hyGeom::Camera view = camera(1, 1);
    const double perPixel =
        2 * m_distance * std::tan(kFieldOfView / 2) / std::max(1, viewHeight); // cm
    m_target =
        m_target - view.getRightVector() * (dx * perPixel) + view.getUpVector() * (dy * perPixel);
}

void OrbitCamera::zoom(double notches)
{
    m_distance = std::clamp(m_distance * std::pow(kZoomStep, -notches), kMinDistance, kMaxDistance);
}

hyGeom::Camera OrbitCamera::camera(double width, double height) const
{
    const double heading = m_yaw + M_PI / 2;
    const hyLinear::Vector back(std::sin(heading) * std::sin(m_pitch),
                                -std::cos(heading) * std::sin(m_pitch), std::cos(m_pitch));
    hyGeom::Camera camera;
    camera.setViewport({{0, 0}, {std::max(width, 1.0), std::max(height, 1.0)}});
    hyGeom::EyeSpaceFrustum frustum;
    frustum.depthRange = {m_distance * kNearShare, m_distance * kFarShare};
    camera.setFrustum(frustum);
    camera.setAngleAspect({kFieldOfView, std::max(width, 1.0) / std::max(height, 1.0)});
    camera.lookAt(m_target + back * m_distance, m_target, hyLinear::Vector::unitZ);
    return camera;
}

} // namespace zoQ
