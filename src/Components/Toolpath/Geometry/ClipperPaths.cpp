#include "Toolpath/Geometry/ClipperPaths.h"

#include <algorithm>
#include <iostream>

namespace zoTLP {
namespace {

ClipperLib::ClipType clipperType(ToolpathClipType type)
{
    switch (type) {
    case ToolpathClipType::Union:
        return ClipperLib::ctUnion;
    case ToolpathClipType::Xor:
        return ClipperLib::ctXor;
    case ToolpathClipType::Difference:
        return ClipperLib::ctDifference;
    default:
        return ClipperLib::ctIntersection;
    }
}

ClipperLib::PolyFillType clipperFill(ToolpathFillType fill)
{
    switch (fill) {
    case ToolpathFillType::NonZero:
        return ClipperLib::pftNonZero;
    case ToolpathFillType::Positive:
        return ClipperLib::pftPositive;
    case ToolpathFillType::Negative:
        return ClipperLib::pftNegative;
    default:
        return ClipperLib::pftEvenOdd;
    }
}

// Hands each converted toolpath to `use`, through one buffer.
template <class Use>
void forEachClipperPath(ToolpathSpan toolpaths, Use use)
{
    ClipperLib::Path path;
    for (const Toolpath& toolpath : toolpaths) {
        path.clear();
        addToolpathToClipperPath(toolpath, path);
        use(toolpath, path);
    }
}

// The loops, parents first and each closed by its first point, and then the open paths.
ClipperLib::Paths takePaths(ClipperLib::PolyTree& tree)
{
    ClipperLib::Paths paths;
    for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (node->IsOpen() || node->Contour.empty())
            continue;
        node->Contour.push_back(node->Contour.front());
        paths.push_back(std::move(node->Contour));
    }
    for (ClipperLib::PolyNode* node : tree.Childs) {
        if (node->IsOpen())
            paths.push_back(std::move(node->Contour));
    }
    return paths;
}

} // namespace

ClipperLib::cInt toClipperUnits(float coordinate)
{
    // The same as std::round, which is a library call and would dominate the conversion.
    const double millionths = coordinate * 1e6f;
    const auto rounded = ClipperLib::cInt(millionths + std::copysign(0.5, millionths));
    return ClipperLib::cInt(float(rounded) / 1e6f * kClipperUnitsPerCm);
}

void addToolpathToClipperPath(const Toolpath& toolpath, ClipperLib::Path& path)
{
    path.reserve(path.size() + toolpath.size());
    for (const ToolpathPoint& p : toolpath.points)
        path.emplace_back(toClipperUnits(p.x), toClipperUnits(p.y), toClipperUnits(p.z));
    if (ClipperLib::Orientation(path) == toolpath.isHole())
        std::reverse(path.begin(), path.end());
}

void addToolpathsToClipperPaths(ToolpathSpan toolpaths, ClipperLib::Paths& paths)
{
    for (const Toolpath& toolpath : toolpaths)
        addToolpathToClipperPath(toolpath, paths.emplace_back());
}

void addClipperPathsToToolpaths(const ClipperLib::Paths& paths, ToolpathGroup& group)
{
    for (const ClipperLib::Path& path : paths) {
        Toolpath& toolpath = group.toolpaths.emplace_back();
        toolpath.points.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path)
            toolpath.push_back(fromClipperUnits(p.X), fromClipperUnits(p.Y), fromClipperUnits(p.Z));
        toolpath.metadata.hole = !ClipperLib::Orientation(path) && toolpath.closed();
    }
}

ClipperLib::Paths offsetUncollated(ToolpathSpan loops, double delta, double miterLimit)
{
    // The layer flows ask this often of areas that came out empty.
    if (loops.empty())
        return {};
    ClipperLib::ClipperOffset offsetter(miterLimit);
    forEachClipperPath(loops, [&](const Toolpath&, const ClipperLib::Path& path) {
        offsetter.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    });
    ClipperLib::PolyTree tree;
    offsetter.Execute(tree, std::trunc(float(delta) * kClipperUnitsPerCm));
    return takePaths(tree);
}

ClipperLib::Paths clipUncollated(ToolpathSpan subject, ToolpathSpan clipLoops,
                                 ToolpathClipType type, ToolpathFillType subjectFill,
                                 ToolpathFillType clipFill, bool subjectOpen)
{
    // Nothing clipped by anything is nothing, and so is the union of nothing.
    const ClipperLib::ClipType operation = clipperType(type);
    const bool keepsOnlySubject =
        operation == ClipperLib::ctDifference || operation == ClipperLib::ctIntersection;
    if (subject.empty() && (keepsOnlySubject || clipLoops.empty()))
        return {};
    try {
        ClipperLib::Clipper clipper;
        forEachClipperPath(subject, [&](const Toolpath& toolpath, const ClipperLib::Path& path) {
            clipper.AddPath(path, ClipperLib::ptSubject, !subjectOpen && toolpath.closed());
        });
        forEachClipperPath(clipLoops, [&](const Toolpath&, const ClipperLib::Path& path) {
            clipper.AddPath(path, ClipperLib::ptClip, true);
        });
        ClipperLib::PolyTree tree;
        clipper.Execute(operation, tree, clipperFill(subjectFill), clipperFill(clipFill));
        return takePaths(tree);
    } catch (const ClipperLib::clipperException& error) {
        std::cout << "Clipper exception: " << error.what() << '\n';
        return {};
    }
}

} // namespace zoTLP
