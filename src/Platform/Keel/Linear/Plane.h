// Planes, with and without a coordinate system of their own.
#pragma once

#include "Keel/Linear/Range.h"

namespace hyLinear {

struct Plane {
    Point origin;
    Normal normal;

    constexpr Plane() = default;
    constexpr Plane(const Point& point, const Normal& up) : origin(point), normal(up) {}

    // The signed height of a point over the plane.
    constexpr double eval(const Point& point) const { return dot(point - origin, normal); }
    // The d of the plane's equation n.p + d = 0.
    constexpr double offset() const { return -dot(Vector(origin), normal); }

    constexpr bool operator==(const Plane& other) const
    {
        return origin == other.origin && normal == other.normal;
    }
    constexpr bool operator!=(const Plane& other) const { return !(*this == other); }
};

// The axes need be neither of unit length nor at right angles.
struct ParamPlane : Plane {
    Vector u, v;

    constexpr ParamPlane() = default;
    ParamPlane(const Point& point, const Vector& uAxis, const Vector& vAxis)
        : Plane(point, cross(uAxis, vAxis)), u(uAxis), v(vAxis)
    {}
    ParamPlane(const Point& point, const Point& uEnd, const Point& vEnd)
        : ParamPlane(point, uEnd - point, vEnd - point)
    {}
    constexpr ParamPlane(const Point& point, const Normal& up, const Vector& uAxis,
                         const Vector& vAxis)
        : Plane(point, up), u(uAxis), v(vAxis)
    {}
    // Chooses unit axes at right angles, with u x v the normal.
    explicit ParamPlane(const Plane& plane)
        : Plane(plane), u(normal.orthogonalVector()), v(cross(normal, u))
    {}

    using Plane::eval;
    constexpr Point eval(double s, double t) const { return origin + u * s + v * t; }
    constexpr Point eval(const Point2& st) const { return eval(st.x, st.y); }
};

constexpr Point project(const Point& point, const Plane& plane)
{
    return point - plane.normal * plane.eval(point);
}

constexpr Vector project(const Vector& v, const Plane& plane)
{
    return v - project(v, plane.normal);
}

// Never negative; `Plane::eval` has the sign.
inline double distance(const Point& point, const Plane& plane)
{
    return std::abs(plane.eval(point));
}

// The (s, t) of the plane's nearest point; (0, 0) when the axes span no plane.
constexpr Point2 projectParam(const Point& point, const ParamPlane& plane)
{
    const Vector area = cross(plane.u, plane.v);
    const double area2 = area.length2();
    if (area2 == 0)
        return {};
    const Vector offset = point - plane.origin;
    return {dot(cross(offset, plane.v), area) / area2, dot(cross(plane.u, offset), area) / area2};
}

// The range of (s, t) that the box's shadow covers.
constexpr Range2d projectParam(const Range3d& box, const ParamPlane& plane)
{
    Range2d shadow;
    for (int i = 0; i < 8 && !box.isEmpty(); ++i)
        shadow.include(projectParam(box.corner(i), plane));
    return shadow;
}

} // namespace hyLinear
