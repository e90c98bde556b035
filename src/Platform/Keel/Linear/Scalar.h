// Tolerances and angle units shared by all geometry. Lengths are centimetres.
#pragma once

namespace hyLinear {

inline constexpr double kPi = 3.14159265358979323846;

// Lengths that differ by less than these are the same length, in double and single precision.
inline constexpr double epsilonTol = 1e-8;    // cm
inline constexpr float epsilonTolFlt = 1e-5f; // cm

// The sine of the largest angle at which two directions still count as parallel.
inline constexpr double parallelTol = 1e-6;
// The same bound squared, for the intersections, which compare squared sines.
inline constexpr double perpendicular2Tol = parallelTol * parallelTol;

constexpr double toRadians(double degrees)
{
    return degrees * (kPi / 180.0);
}
constexpr double toDegrees(double radians)
{
    return radians * (180.0 / kPi);
}

} // namespace hyLinear
