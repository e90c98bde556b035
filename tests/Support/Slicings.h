// Slices test meshes, and measures contour trees. Link Slicer.
#pragma once

#include "Slicer/Slicer.h"
#include "Support/Meshes.h"

namespace meshes {

// Between two heights, which should be a whole number of intervals apart.
inline hy::Reference<zoSLC::Slicing> sliced(const MeshRef& mesh, double bottom, double top,
                                            double interval)
{
    zoSLC::Slicer slicer({mesh}, {}, {hyLinear::AffineMatrixFlt()},
                         {Point(0, 0, bottom), Point(0, 0, top)}, interval);
    slicer.buildSlices();
    return slicer.getSlicing();
}

inline hy::Reference<zoSLC::Slicing> sliced(const MeshRef& mesh, double interval)
{
    return sliced(mesh, mesh->getBoundingBox().min.z, mesh->getBoundingBox().max.z, interval);
}

// Positive for a path that runs counter-clockwise.
inline double areaOf(const zoSLC::Path& path)
{
    double twice = 0.0;
    for (int i = 0; i < path.size(); ++i) {
        twice += cross2(hyLinear::Vector2(path.points()[i]),
                        hyLinear::Vector2(path.points()[(i + 1) % path.size()]));
    }
    return twice / 2.0;
}

inline double areaOf(const zoSLC::PathNode* tree)
{
    double area = 0.0;
    forEachContour(tree, [&](const zoSLC::Path& path) { area += areaOf(path); });
    return area;
}

} // namespace meshes
