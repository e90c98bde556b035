// Straight lines. A Line's parameter is a distance; a ParamLine's runs from 0 to 1 along the
// segment that it was made from. Each is made from two points, or from a point and a direction.
#pragma once

#include "Keel/Linear/Point.h"

namespace hyLinear {

template <class P>
struct ParamLineT {
    using Direction = decltype(P() - P());

    P origin;
    Direction direction;

    constexpr ParamLineT() = default;
    constexpr ParamLineT(const P& start, const Direction& span) : origin(start), direction(span) {}
    constexpr ParamLineT(const P& start, const P& finish) : origin(start), direction(finish - start)
    {}

    constexpr P eval(double t) const { return origin + direction * t; }
    constexpr P end() const { return origin + direction; }
    double length() const { return direction.length(); }

    // The parameter of the line's nearest point; 0 for a line of no length.
    constexpr double projectParam(const P& point) const
    {
        const double span2 = direction.length2();
        return span2 > 0 ? dot(point - origin, direction) / span2 : 0;
    }

    // The same, kept within the segment.
    constexpr double projectParamBounded(const P& point) const
    {
        const double t = projectParam(point);
        return t < 0 ? 0 : t > 1 ? 1 : t;
    }

    // The nearest point of the segment.
    constexpr P projectBounded(const P& point) const { return eval(projectParamBounded(point)); }
};

using ParamLine = ParamLineT<Point>;
using ParamLine2 = ParamLineT<Point2>;

struct Line {
    Point origin;
    Normal direction;

    constexpr Line() = default;
    constexpr Line(const Point& start, const Normal& heading) : origin(start), direction(heading) {}
    Line(const Point& start, const Point& through) : origin(start), direction(through - start) {}
    explicit Line(const ParamLine& line) : origin(line.origin), direction(line.direction) {}

    // False when made from coincident points or a zero vector.
    constexpr bool isValid() const { return direction.valid; }
    constexpr Point eval(double distance) const { return origin + direction * distance; }

    constexpr bool operator==(const Line& other) const
    {
        return origin == other.origin && direction == other.direction;
    }
    constexpr bool operator!=(const Line& other) const { return !(*this == other); }
};

constexpr double projectParam(const Point& point, const Line& line)
{
    return dot(point - line.origin, line.direction);
}

constexpr double projectParam(const Point& point, const ParamLine& line)
{
    return line.projectParam(point);
}

constexpr double projectParam(const Point2& point, const ParamLine2& line)
{
    return line.projectParam(point);
}

// The nearest point of the whole, unbounded line.
constexpr Point project(const Point& point, const Line& line)
{
    return line.eval(projectParam(point, line));
}

constexpr Point project(const Point& point, const ParamLine& line)
{
    return line.eval(line.projectParam(point));
}

constexpr Point2 project(const Point2& point, const ParamLine2& line)
{
    return line.eval(line.projectParam(point));
}

constexpr double distance2(const Point& point, const Line& line)
{
    return distance2(point, project(point, line));
}

inline double distance(const Point& point, const Line& line)
{
    return std::sqrt(distance2(point, line));
}

} // namespace hyLinear
