#include "Modeling/Curves/Clothoid.h"

#include <cstdio>

using namespace hyLinear;

namespace hyModeling {
namespace {

constexpr int kMaxPasses = 10000;
constexpr int kMaxLevels = 30;               // More would not fit in any memory.
constexpr double kCurvatureTolerance = 1e-5; // 1/cm

// Of the circle through the three points.
double curvature(const Point2& a, const Point2& b, const Point2& c)
{
    const double lengths = distance(a, b) * distance(b, c) * distance(a, c);
    return lengths > 0 ? 2 * cross2(b - a, c - b) / lengths : 0;
}

// The point on the bisector of a and b that has the target curvature, if the distances to a and b
// are taken to be those of the current point.
Point2 solvePosition(const Point2& a, const Point2& b, double target, const Point2& current)
{
    const double bulge = 0.5 * target * distance(a, current) * distance(current, b);
    return combine(a, b) - Normal2(b - a).perpendicular() * bulge;
}

struct Curve {
    std::size_t stride; // From one control point to the next.
    std::vector<Point2> points;
    std::vector<double> curvatures;

    Curve(const std::vector<Point2>& controls, int levels)
        : stride(std::size_t(1) << levels), points(controls.size() * stride),
          curvatures(points.size())
    {
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = lerp(controls[i / stride], controls[(i / stride + 1) % controls.size()],
                             fraction(i));
    }

    bool isControl(std::size_t i) const { return i % stride == 0; }
    double fraction(std::size_t i) const { return double(i % stride) / double(stride); }
    const Point2& before(std::size_t i) const
    {
        return points[(i + points.size() - 1) % points.size()];
    }
    const Point2& after(std::size_t i) const { return points[(i + 1) % points.size()]; }
    double measure(std::size_t i) const { return curvature(before(i), points[i], after(i)); }

    void moveTowardsTargets()
    {
        for (std::size_t i = 0; i < points.size(); i += stride)
            curvatures[i] = measure(i);

        std::vector<Point2> moved = points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (isControl(i))
                continue;
            const std::size_t control = i - i % stride,
                              nextControl = (control + stride) % points.size();
            curvatures[i] =
                fraction(i) * curvatures[nextControl] + (1 - fraction(i)) * curvatures[control];
            moved[i] = solvePosition(before(i), after(i), curvatures[i], points[i]);
        }
        points.swap(moved);
    }

    // Where a target has been reached, the measured curvature takes its place.
    bool acceptReachedTargets()
    {
        bool allReached = true;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (isControl(i))
                continue;
            const double measured = measure(i);
            if (std::abs(measured - curvatures[i]) < kCurvatureTolerance)
                curvatures[i] = measured;
            else
                allReached = false;
        }
        return allReached;
    }
};

} // namespace

bool closedDiscreteClothoid(const std::vector<Point2>& points, int levels,
                            std::vector<Point2>& result, std::vector<double>& curvatures)
{
    if (levels <= 0 || levels > kMaxLevels || points.size() < 3)
        return false;

    Curve curve(points, levels);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        curve.moveTowardsTargets();
        if (curve.acceptReachedTargets()) {
            std::printf("done in %d iterations\n", pass);
            break;
        }
    }
    result = std::move(curve.points);
    curvatures = std::move(curve.curvatures);
    return true;
}

bool closedDiscreteClothoid(const std::vector<Point2>& points, int levels,
                            std::vector<Point2>& result)
{
    std::vector<double> curvatures;
    return closedDiscreteClothoid(points, levels, result, curvatures);
}

} // namespace hyModeling
