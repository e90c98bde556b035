/*
 * Maps points between world, eye, clip and viewport space, and pixels back to world rays. Points
 * stand on the left of matrices, so a product reads in the order in which its steps apply: world
 * to eye, eye to clip, clip to viewport. Each setter stores its whole change before it sends the
 * signal, so a listener can query the camera at once.
 */
#include "Shapes/Camera.h"

#include <algorithm>

using namespace hyLinear;

namespace hyGeom {
namespace {

// A window that is not yet shown has no size, and must not be divided by.
Vector2 usableSize(const Viewport& viewport)
{
    return {std::max(viewport.size.x, 1.0), std::max(viewport.size.y, 1.0)};
}

} // namespace

Camera& Camera::operator=(const Camera& other)
{
    m_viewport = other.m_viewport;
    m_frustum = other.m_frustum;
    // Comes last because it sends the signal: listeners hear once, with the viewport and frustum
    // already in place, and the inverse is renewed too.
    setWorldToEye(other.m_worldToEye);
    return *this;
}

void Camera::setViewport(const Viewport& viewport)
{
    m_viewport = viewport;
    send(this);
}

void Camera::setFrustum(const EyeSpaceFrustum& frustum)
{
    m_frustum = frustum;
    send(this);
}

AngleAspect Camera::getAngleAspect() const
{
    // The frame is measured at distance 1, so half its height is the tangent of half the angle.
    // The default height of 0.5 gives 2 * atan(0.25), about 0.49 radians.
    const Vector2 size = m_frustum.frame.size();
    return {2 * std::atan(size.y / 2), size.x / size.y};
}

void Camera::setAngleAspect(const AngleAspect& shape)
{
    const Point2 center = m_frustum.frame.mid();
    const Vector2 half = Vector2(shape.aspect, 1) * std::tan(shape.angle / 2);
    m_frustum.frame = {center - half, center + half};
    send(this);
}

void Camera::setWorldToEye(const AffineMatrix& worldToEye)
{
    m_worldToEye = worldToEye;
    // Kept so that rays and the eye's axes need no inversion per call; the two matrices must
    // change together.
    m_eyeToWorld = worldToEye.inverse();
    send(this);
}

void Camera::lookAt(const Point& eye, const Point& target, const Vector& up)
{
    const Normal back = eye - target;
    // The cross product vanishes when `up` is parallel to the view, so any perpendicular serves
    // instead.
    const Normal right = isParallel(up, back) ? back.orthogonalVector() : cross(up, back);
    setWorldToEye(AffineMatrix().setFrame(eye, right, cross(back, right), back).inverse());
}

ProjMatrix Camera::getEyeToClip() const
{
    const auto& [orthographic, frame, depths] = m_frustum;
    ProjMatrix matrix;
    // An orthographic offset is a plain translation, in row 3. In perspective it sits in row 2, to
    // be multiplied by z and so survive the later division by -z.
    for (int axis = 0; axis < 2; ++axis) {
        const double scale = 2 / frame.size()[axis];
        matrix.at(axis, axis) = scale;
        if (orthographic)
            matrix.at(3, axis) = -frame.mid()[axis] * scale;
        else
            matrix.at(2, axis) = frame.mid()[axis] * scale;
    }

    // Sends the near plane to -1 and the far plane to 1. With depths 1 and 3, `middle` is 2; in
    // perspective z = -3 gives 6 - 3 = 3, and divided by w = 3 that is 1.
    const double middle = (depths.max + depths.min) / depths.size();
    if (orthographic) {
        matrix.at(2, 2) = -2 / depths.size();
        matrix.at(3, 2) = -middle;
    } else {
        matrix.at(2, 2) = -middle;
        matrix.at(3, 2) = -2 * depths.max * depths.min / depths.size();
        matrix.at(2, 3) = -1;
        matrix.at(3, 3) = 0;
    }
    return matrix;
}

ProjMatrix Camera::getWorldToClip() const
{
    return m_worldToEye * getEyeToClip();
}

ProjMatrix Camera::getWorldToViewport() const
{
    const Vector2 half = usableSize(m_viewport) / 2;
    const Point2 center = m_viewport.origin + half;
    // The negative y scale turns y downwards: in an 800 by 600 viewport at 0, 0, clip corner (1,
    // 1) lands on pixel (800, 0).
    return getWorldToClip() *
           AffineMatrix().translate(center.x, center.y, 0.5).scale(half.x, -half.y, 0.5);
}

Line Camera::getWorldSpaceRay(const Point2& pixel) const
{
    const auto& [orthographic, frame, depths] = m_frustum;
    const Vector2 offset = pixel - m_viewport.origin, size = usableSize(m_viewport);
    const double x = frame.min.x + frame.size().x * offset.x / size.x;
    // Measured from the frame's top, since pixel y grows downwards.
    const double y = frame.max.y - frame.size().y * offset.y / size.y;
    const Line ray = orthographic ? Line(Point(x, y, -depths.min), -Normal::unitZ)
                                  : Line(Point::origin, Normal(x, y, -1));
    return ray * m_eyeToWorld;
}

bool Camera::project(const Point& point, Point2& pixel) const
{
    // At or behind the eye w is not positive, and the division would give a mirrored or infinite
    // pixel.
    if (!m_frustum.orthographic && screenDepthAtPoint(point) <= 0)
        return false;
    pixel = Point2(point * getWorldToViewport());
    return true;
}

bool Camera::pixelDistance(const Point& a, const Point& b, double& distance) const
{
    Point2 pixelA, pixelB;
    if (!project(a, pixelA) || !project(b, pixelB))
        return false;
    distance = hyLinear::distance(pixelA, pixelB);
    return true;
}

double Camera::pixelScaleForDepth(double depth, double pixels) const
{
    // In perspective the visible height grows with depth. A frame 0.5 high seen at depth 10 over
    // 500 pixels gives 5 / 500 = 0.01 per pixel.
    const double height = m_frustum.frame.size().y * (m_frustum.orthographic ? 1 : std::abs(depth));
    return pixels * height / usableSize(m_viewport).y;
}

} // namespace hyGeom
