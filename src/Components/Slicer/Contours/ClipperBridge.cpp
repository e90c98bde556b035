/*
 * Converts contours between float paths and Clipper's integer paths, and builds offsets and
 * booleans on those conversions. `subtractSlices` shows the whole route: trees are flattened to
 * Clipper paths, combined into a `PolyTree`, and turned back into `PathNode` objects. Nesting is
 * lost on the way in and rebuilt from Clipper's tree on the way out.
 */
#include "Slicer/Contours/ClipperBridge.h"

#include <climits>
#include <cstdio>

namespace zoSLC {
namespace {

// A mitred corner may reach at most twice the offset distance from its vertex, so corners sharper
// than 60 degrees are cut off.
constexpr double kMiterLimit = 2.0;
constexpr double kArcTolerance = 0.25;    // Clipper units
constexpr float kBeyondClipper = 0x1p62f; // Clipper units

hy::Reference<PathNode> clipperTreeNodeToPathNode(float z, const ClipperLib::PolyNode& source,
                                                  int depth)
{
    auto node = hy::make<PathNode>();
    node->setPath(hy::make<Path>());
    clipperPathToSlicePath(z, source.Contour, *node->path());
    // Both flags are set after the points, because `clipperPathToSlicePath` has just set the
    // closed flag by comparing the contour's ends, and Clipper's output does not repeat the first
    // point.
    node->path()->setCcw(!source.IsHole());
    node->path()->setClosed(!source.IsOpen());
    if (depth > 0) {
        for (const ClipperLib::PolyNode* child : source.Childs)
            node->addChild(clipperTreeNodeToPathNode(z, *child, depth - 1));
    }
    return node;
}

} // namespace

long long toLongLong(float value)
{
    const float scaled = value * kClipperScale;
    // The comparison is false for NaN as well, so the cast never sees a value that `long long`
    // cannot hold. The limit of 2^62 is 2^39 model units; a value beyond it on either side becomes
    // +2^62, one more than Clipper's largest coordinate. In range, 1.5 becomes 12582912.
    return static_cast<long long>(std::abs(scaled) < kBeyondClipper ? scaled : kBeyondClipper);
}

float toFloat(long long value)
{
    // The factor is exactly 2^-23, so only the cast to float can round, from 2^24 (2 model units)
    // upwards: 16777217 gives 2.0.
    return float(value) * (1.0f / kClipperScale);
}

void slicePathToClipperPath(int index, const Path& path, ClipperLib::Path& out)
{
    out.clear();
    out.reserve(path.points().size() + 1);
    for (const hyLinear::PointFlt& point : path.points())
        out.emplace_back(toLongLong(point.x), toLongLong(point.y), index);
    if (path.closed() && !out.empty())
        out.push_back(out.front());
}

void clipperPathToSlicePath(float z, const ClipperLib::Path& contour, Path& path)
{
    // Points compare by X and Y, so differing tags do not matter. The flag must be set before the
    // resize, which subtracts it as 0 or 1: five points with equal ends become four.
    path.setClosed(!contour.empty() && contour.front() == contour.back());
    path.points().resize(contour.size() - path.closed());
    for (int i = 0; i < path.size(); ++i) {
        const ClipperLib::IntPoint& point = contour[i];
        path.points()[i] = {toFloat(point.X), toFloat(point.Y),
                            z == kHeightFromZ ? toFloat(point.Z) : z};
    }
}

void sliceTreeToClipperPaths(const PathNode* node, int index, ClipperLib::Paths& out)
{
    forEachContour(
        node, [&](const Path& path) { slicePathToClipperPath(index, path, out.emplace_back()); });
}

hy::Reference<PathNode> clipperTreeToPathTree(const ClipperLib::PolyNode* tree, float z)
{
    auto root = hy::make<PathNode>();
    for (const ClipperLib::PolyNode* child : tree->Childs)
        root->addChild(clipperTreeNodeToPathNode(z, *child, INT_MAX));
    return root;
}

hy::Reference<PathNode> clipperPolygonToPathNode(const ClipperLib::PolyNode* polygon, float z)
{
    auto node = clipperTreeNodeToPathNode(z, *polygon, 1);
    node->standAlone();
    return node;
}

ClipperLib::Paths clipperOffset(const ClipperLib::Paths& polygons, double distance)
{
    ClipperLib::ClipperOffset offsetter(kMiterLimit, kArcTolerance);
    offsetter.AddPaths(polygons, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths grown;
    offsetter.Execute(grown, distance);
    return grown;
}

bool clipperBoolean(ClipperLib::ClipType op, const ClipperLib::Paths& subject,
                    const ClipperLib::Paths& clip, ClipperLib::PolyFillType fill,
                    ClipperLib::PolyTree& result, bool preserveCollinear)
{
    ClipperLib::Clipper clipper(preserveCollinear ? ClipperLib::ioPreserveCollinear : 0);
    // The paths are added outside the `try`, so that refused coordinates reach the caller as an
    // exception, while a failure of `Execute` is caught.
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    try {
        return clipper.Execute(op, result, fill, fill);
    } catch (const ClipperLib::clipperException& exception) {
        std::printf("ClipperLib Exception Error: %s \n", exception.what());
        return false;
    }
}

hy::Reference<PathNode> subtractSlices(float z, const PathNode* a, const PathNode* b, float offset)
{
    ClipperLib::Paths subject;
    ClipperLib::Paths clip;
    sliceTreeToClipperPaths(a, 0, subject);
    sliceTreeToClipperPaths(b, 1, clip);
    // The offset is in model units and is scaled here: 0.5 becomes 4194304 Clipper units.
    if (offset != 0.0f)
        clip = clipperOffset(clip, offset * kClipperScale);

    ClipperLib::PolyTree difference;
    clipperBoolean(ClipperLib::ctDifference, subject, clip, ClipperLib::pftNonZero, difference,
                   false);
    return clipperTreeToPathTree(&difference, z);
}

} // namespace zoSLC
