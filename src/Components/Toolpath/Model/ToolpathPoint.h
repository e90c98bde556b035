// One point of a toolpath: three floats, in centimetres. Distances are computed in double and
// narrowed, so that they do not depend on how the compiler orders float arithmetic.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Keel/Linear/AffineMatrix2.h"
#include "Keel/Linear/Point.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <iosfwd>
#include <tuple>
#include <vector>

namespace zoTLP {

// All three are strict bounds on a distance.
constexpr double kClosureTolerance = 1e-8; // cm; closed loops, shared end points, equal paths
constexpr double kPointTolerance = 1e-6;   // cm; equal points, joints
constexpr double kCutTolerance = 1e-5;     // cm; duplicate points, cuts next to a point

struct ToolpathPoint {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr ToolpathPoint() = default;
    constexpr ToolpathPoint(float px, float py, float pz = 0) : x(px), y(py), z(pz) {}
    explicit ToolpathPoint(const float* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
    ToolpathPoint(const hyLinear::PointFlt& point) : x(point.x), y(point.y), z(point.z) {}

    void init() { *this = ToolpathPoint(); }
    void setCoordXYZ(float px, float py, float pz) { *this = ToolpathPoint(px, py, pz); }
    void setCoordXYZ(const float* xyz) { *this = ToolpathPoint(xyz); }
    void setCoordXYZ(const std::array<float, 3>& xyz) { setCoordXYZ(xyz.data()); }

    const float* getCoordXYZ() const { return &x; }
    std::vector<double> getVectorCoordXYZ() const { return {x, y, z}; }
    hyLinear::Point2 getPoint2D() const { return {x, y}; }
    hyLinear::Point asPoint() const { return {x, y, z}; }
    hyLinear::PointFlt asPointFlt() const { return {x, y, z}; }

    float& operator[](std::size_t axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    float operator[](std::size_t axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    ToolpathPoint& operator+=(const ToolpathPoint& p)
    {
        return *this = {x + p.x, y + p.y, z + p.z};
    }
    ToolpathPoint& operator-=(const ToolpathPoint& p)
    {
        return *this = {x - p.x, y - p.y, z - p.z};
    }
    ToolpathPoint& operator*=(const ToolpathPoint& p)
    {
        return *this = {x * p.x, y * p.y, z * p.z};
    }
    ToolpathPoint& operator/=(const ToolpathPoint& p)
    {
        return *this = {x / p.x, y / p.y, z / p.z};
    }

    void translate(float dx, float dy, float dz) { *this += {dx, dy, dz}; }
    void scale(float factor, float cx, float cy, float cz);
    // Counter-clockwise about (cx, cy). The second form takes the angle's cosine and sine.
    void rotateXY(float angle, float cx, float cy);
    void rotateXY(const float* cosSin, float cx, float cy);
    static std::array<float, 2> cosAndSin(float angle);
    void transform(const hyLinear::AffineMatrix2& matrix); // keeps z
    void transform(const hyLinear::AffineMatrix& matrix);
    // Rounds down to a multiple of 1 / stepsPerUnit.
    void roundCoords(int stepsPerUnit);
    // Becomes the point at `distance` from a towards b. Throws std::range_error, and is left at the
    // origin, when that is not on the segment.
    void interPoint(ToolpathPoint a, ToolpathPoint b, float distance);

    static float distance2D(const ToolpathPoint& a, const ToolpathPoint& b)
    {
        const double dx = a.x - b.x, dy = a.y - b.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }

    static float distance3D(const ToolpathPoint& a, const ToolpathPoint& b)
    {
        const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }

    static bool comparePoints2D(const ToolpathPoint& a, const ToolpathPoint& b, double tolerance)
    {
        return distance2D(a, b) < tolerance;
    }

    static bool comparePoints3D(const ToolpathPoint& a, const ToolpathPoint& b, double tolerance)
    {
        return distance3D(a, b) < tolerance;
    }

    // Exact order by x, then y, then z.
    static bool compare(const ToolpathPoint& a, const ToolpathPoint& b)
    {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }

    bool isEqualTo(const ToolpathPoint& other, double tolerance) const
    {
        return comparePoints3D(*this, other, tolerance);
    }

    bool operator==(const ToolpathPoint& other) const { return isEqualTo(other, kPointTolerance); }
    bool operator!=(const ToolpathPoint& other) const { return !(*this == other); }
};

static_assert(sizeof(ToolpathPoint) == 3 * sizeof(float), "getCoordXYZ needs packed coordinates");

std::ostream& operator<<(std::ostream& out, const ToolpathPoint& point);

} // namespace zoTLP
