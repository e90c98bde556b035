// Hand-made contours, and a short notation for the shape of a tree.
#pragma once

#include "Slicer/Contours/ClassifyPaths.h"
#include "Support/Slicings.h"

#include <string>

inline hy::Reference<zoSLC::Path> polygon(std::vector<hyLinear::PointFlt> points)
{
    auto path = hy::make<zoSLC::Path>();
    path->points() = std::move(points);
    path->setClosed(true);
    return path;
}

inline hy::Reference<zoSLC::Path> rectangle(double left, double bottom, double right, double top)
{
    return polygon({{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}});
}

inline hy::Reference<zoSLC::Path> square(double side, double x = 0)
{
    return rectangle(x - side / 2, -side / 2, x + side / 2, side / 2);
}

inline hy::Reference<zoSLC::Path> hole(hy::Reference<zoSLC::Path> path)
{
    std::reverse(path->points().begin(), path->points().end());
    return path;
}

// "S" for a solid and "H" for a hole, each with its children in brackets; "?" for a contour that
// is open or whose flag belies its direction.
inline std::string shapeOf(const zoSLC::PathNode* node)
{
    if (!node)
        return "null";
    std::string children;
    for (const auto& child : node->children())
        children += shapeOf(child.get());
    if (!node->parent())
        return children;
    const zoSLC::Path& path = *node->path();
    const bool sound = path.closed() && path.ccw() == (meshes::areaOf(path) > 0);
    return (!sound ? "?" : path.ccw() ? "S" : "H") + (children.empty() ? "" : "(" + children + ")");
}
