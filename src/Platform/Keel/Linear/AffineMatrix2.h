// Affine transforms of the plane, with the conventions of AffineMatrix: `p * A * B` applies A
// first, and the operation called last acts on a point first.
#pragma once

#include "Keel/Linear/Range.h"

namespace hyLinear {

struct AffineMatrix2 {
    using Scalar = double;
    static constexpr int kSize = 6;
    static const AffineMatrix2 Identity;

    // The images of the x and y axes, then the translation.
    double m[kSize] = {1, 0, 0, 1, 0, 0};

    constexpr AffineMatrix2() = default;
    constexpr explicit AffineMatrix2(double diagonal) : m{diagonal, 0, 0, diagonal, 0, 0} {}
    constexpr AffineMatrix2(const Vector2& x, const Vector2& y, const Vector2& t)
        : m{x.x, x.y, y.x, y.y, t.x, t.y}
    {}

    constexpr double& operator[](int i) { return m[i]; }
    constexpr const double& operator[](int i) const { return m[i]; }
    constexpr Vector2 xAxis() const { return {m[0], m[1]}; }
    constexpr Vector2 yAxis() const { return {m[2], m[3]}; }
    constexpr Vector2 translation() const { return {m[4], m[5]}; }

    AffineMatrix2& identity() { return *this = {}; }
    AffineMatrix2& translate(const Vector2& offset) { return prepend({{1, 0}, {0, 1}, offset}); }
    AffineMatrix2& translate(double x, double y) { return translate(Vector2(x, y)); }
    AffineMatrix2& scale(double x, double y) { return prepend({{x, 0}, {0, y}, {0, 0}}); }
    AffineMatrix2& scale(double factor) { return scale(factor, factor); }

    // A positive angle turns the x axis towards the y axis.
    AffineMatrix2& rotate(double angle)
    {
        const Vector2 x(std::cos(angle), std::sin(angle));
        return prepend({x, x.perpendicular(), {0, 0}});
    }

    constexpr double determinant() const { return cross2(xAxis(), yAxis()); }

    // The identity when the matrix flattens the plane.
    AffineMatrix2 inverse() const
    {
        const double area = determinant();
        if (!std::isnormal(area))
            return {};
        AffineMatrix2 result(Vector2(m[3], -m[1]) / area, Vector2(-m[2], m[0]) / area, {0, 0});
        return result.translate(-translation());
    }

    AffineMatrix2& operator*=(const AffineMatrix2& then) { return *this = *this * then; }

    friend constexpr Vector2 operator*(const Vector2& v, const AffineMatrix2& a)
    {
        return v.x * a.xAxis() + v.y * a.yAxis();
    }

    friend constexpr Point2 operator*(const Point2& p, const AffineMatrix2& a)
    {
        return Point2(Vector2(p) * a + a.translation());
    }

    friend constexpr AffineMatrix2 operator*(const AffineMatrix2& a, const AffineMatrix2& b)
    {
        return {a.xAxis() * b, a.yAxis() * b, a.translation() * b + b.translation()};
    }

    friend constexpr bool operator==(const AffineMatrix2& a, const AffineMatrix2& b)
    {
        return a.xAxis() == b.xAxis() && a.yAxis() == b.yAxis() &&
               a.translation() == b.translation();
    }

    friend constexpr bool operator!=(const AffineMatrix2& a, const AffineMatrix2& b)
    {
        return !(a == b);
    }

private:
    AffineMatrix2& prepend(const AffineMatrix2& first) { return *this = first * *this; }
};

inline constexpr AffineMatrix2 AffineMatrix2::Identity{};

// The box around the four transformed corners. An empty box stays empty.
constexpr Range2d operator*(const Range2d& box, const AffineMatrix2& m)
{
    Range2d result;
    for (int i = 0; i < 4 && !box.isEmpty(); ++i)
        result.include(box.corner(i) * m);
    return result;
}

} // namespace hyLinear
