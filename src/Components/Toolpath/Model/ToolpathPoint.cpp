/*
 * Moves, scales, rotates and maps a point in place, and finds points between two others. Each
 * operation works from the old coordinates, so none is overwritten while another result still
 * needs it. The text form is for output streams only.
 */
#include "Toolpath/Model/ToolpathPoint.h"

#include <ostream>
#include <stdexcept>

namespace zoTLP {

// The centre (cx, cy, cz) stays where it is: scaling 3 by 2 about 1 gives (3 - 1) * 2 + 1 = 5.
void ToolpathPoint::scale(float factor, float cx, float cy, float cz)
{
    *this = {(x - cx) * factor + cx, (y - cy) * factor + cy, (z - cz) * factor + cz};
}

void ToolpathPoint::rotateXY(float angle, float cx, float cy)
{
    rotateXY(cosAndSin(angle).data(), cx, cy);
}

void ToolpathPoint::rotateXY(const float* cosSin, float cx, float cy)
{
    const float c = cosSin[0], s = cosSin[1];
    // Both offsets are taken before x is overwritten, because the new y depends on the old x too.
    const float dx = x - cx, dy = y - cy;
    x = (c * dx + cx) - s * dy;
    y = dy * c + (dx * s + cy);
}

std::array<float, 2> ToolpathPoint::cosAndSin(float angle)
{
    return {float(std::cos(double(angle))), float(std::sin(double(angle)))};
}

void ToolpathPoint::transform(const hyLinear::AffineMatrix2& matrix)
{
    const hyLinear::Point2 image = getPoint2D() * matrix;
    x = float(image.x);
    y = float(image.y);
}

void ToolpathPoint::transform(const hyLinear::AffineMatrix& matrix)
{
    const hyLinear::Point image = asPoint() * matrix;
    *this = {float(image.x), float(image.y), float(image.z)};
}

// Negative values also go down, away from zero: with 10 steps, 1.26 becomes 1.2 and -1.26 becomes
// -1.3.
void ToolpathPoint::roundCoords(int stepsPerUnit)
{
    const auto steps = float(stepsPerUnit);
    *this = {std::floor(x * steps) / steps, std::floor(y * steps) / steps,
             std::floor(z * steps) / steps};
}

// Both ends are passed by value, since init() would otherwise wipe an end that is this very point.
void ToolpathPoint::interPoint(ToolpathPoint a, ToolpathPoint b, float distance)
{
    init();
    const float length = distance3D(a, b);
    if (distance < 0)
        throw std::range_error("Distance must be positive");
    if (distance > length)
        throw std::range_error("Distance must be less than distance between points");

    *this = a;
    // Coincident ends leave no direction to divide by; the only distance accepted is then 0, and
    // the result is a.
    if (length > 0) {
        translate((b.x - a.x) / length * distance, (b.y - a.y) / length * distance,
                  (b.z - a.z) / length * distance);
    }
}

std::ostream& operator<<(std::ostream& out, const ToolpathPoint& point)
{
    return out << '{' << point.x << ',' << point.y << ',' << point.z << '}';
}

} // namespace zoTLP
