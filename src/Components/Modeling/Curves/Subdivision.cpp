#include "Modeling/Curves/Subdivision.h"

#include <algorithm>

using namespace hyLinear;

namespace hyModeling {
namespace {

int usableLevels(const Polygon& points, int levels)
{
    return points.size() < 3 ? 0 : levels;
}

// Puts newPoint(a, b, c, d) between b and c, for all consecutive points a, b, c, d.
template <class NewPoint>
void refine(Polygon& points, NewPoint newPoint)
{
    const std::size_t count = points.size();
    Polygon refined;
    refined.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        refined.push_back(points[i]);
        refined.push_back(newPoint(points[(i + count - 1) % count], points[i],
                                   points[(i + 1) % count], points[(i + 2) % count]));
    }
    points.swap(refined);
}

// At right angles to the circle through the three points, and half its curvature long.
Vector curvatureVector(const Point& a, const Point& b, const Point& c)
{
    const double lengths = distance(a, b) * distance(b, c) * distance(a, c);
    return lengths > 0 ? cross(c - b, b - a) / lengths : Vector::zero;
}

// A point of the arc from b to c, written as a rational quadratic Bezier curve.
Point pointOnArc(const Point& a, const Point& b, const Point& c, const Point& d)
{
    const double spanB = std::sqrt(distance(a, c)), spanC = std::sqrt(distance(b, d));
    if (b == c || spanB == 0 || spanC == 0)
        return combine(b, c);

    const Vector chord = c - b;
    const Vector bend =
        (spanB * curvatureVector(b, c, d) + spanC * curvatureVector(a, b, c)) / (spanB + spanC);
    // As long as the sine of half the arc's angle; the apex weighs as much as its cosine.
    const Vector outward = cross(bend, chord);
    const double apexWeight = std::sqrt(std::max(0.0, 1 - outward.length2()));

    // Measured from the chord's midpoint, the weighted apex is finite even for a half circle.
    const double weightB = spanC * spanC, weightC = spanB * spanB, mixed = spanB * spanC;
    const Vector weighted = (weightC - weightB) / 2 * chord + mixed * chord.length() * outward;
    return combine(b, c) + weighted / (weightB + weightC + 2 * apexWeight * mixed);
}

} // namespace

void closedSubdivCurve(const Polygon& points, int levels, const double* weights,
                       const std::vector<int>& fixedPoints, Polygon& result)
{
    std::vector<bool> isFixed(points.size());
    for (const int index : fixedPoints) {
        if (index >= 0 && index < int(points.size()))
            isFixed[index] = true;
    }

    result = points;
    for (int level = usableLevels(result, levels); level > 0; --level) {
        refine(result, [](const Point&, const Point& b, const Point& c, const Point&) {
            return combine(b, c);
        });
        const std::size_t count = result.size(), stride = count / isFixed.size();
        for (std::size_t i = 0; i < count; i += 2) {
            if (i % stride != 0 || !isFixed[i / stride])
                result[i] =
                    combine(weights[0], result[(i + count - 1) % count], weights[1], result[i]) +
                    weights[2] * Vector(result[i + 1]);
        }
    }
}

void closedFourPointSubdivCurve(const Polygon& points, int levels, double tension, Polygon& result)
{
    result = points;
    for (int level = usableLevels(result, levels); level > 0; --level) {
        tension = std::sqrt((tension + 1) / 2);
        const double outerWeight = 1 / (8 * tension * (tension + 1));
        refine(result, [&](const Point& a, const Point& b, const Point& c, const Point& d) {
            return combine(b, c) + ((b - a) + (c - d)) * outerWeight;
        });
    }
}

void closedCirclePreservingSubdivCurve(const Polygon& points, int levels, Polygon& result)
{
    result = points;
    for (int level = usableLevels(result, levels); level > 0; --level)
        refine(result, pointOnArc);
}

} // namespace hyModeling
