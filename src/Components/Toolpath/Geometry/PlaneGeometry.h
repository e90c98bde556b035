// Small helpers in the x-y plane, for the fill patterns and for judging travel moves.
#pragma once

#include "Toolpath/Model/Toolpath.h"

namespace zoTLP {

// Whether a-b meets c-d. Where they meet in one point, its x and y are written to `crossing`.
bool lineSegmentsIntersect(const hyLinear::PointFlt& a, const hyLinear::PointFlt& b,
                           const hyLinear::PointFlt& c, const hyLinear::PointFlt& d,
                           hyLinear::PointFlt& crossing);

// Whether p1-p2 meets p3-p4, end points included, in single precision. With p1 = p2 it never does.
bool lineSegmentsIntersectFast2D(const ToolpathPoint& p1, const ToolpathPoint& p2,
                                 const ToolpathPoint& p3, const ToolpathPoint& p4);
bool lineSegmentsIntersectFast2D(const Toolpath& a, const Toolpath& b);

// The signed angle at b, from a to c.
double angle2D(const ToolpathPoint& a, const ToolpathPoint& b, const ToolpathPoint& c);

inline bool pointMatch2D(const ToolpathPoint& a, const ToolpathPoint& b, float tolerance)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// Each appends a step that acts after everything already in the matrix.
void concatTranslation(hyLinear::AffineMatrix2& matrix, double dx, double dy);
void concatRotation(hyLinear::AffineMatrix2& matrix, double angle);
void concatScale(hyLinear::AffineMatrix2& matrix, double sx, double sy);

hyLinear::Point2 polarPoint(const hyLinear::Point2& origin, double radius, double angle);
hyLinear::Point2 midPoint(const hyLinear::Point2& a, const hyLinear::Point2& b);

} // namespace zoTLP
