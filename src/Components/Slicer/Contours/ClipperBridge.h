// Between the float contours of slices and Clipper's integer paths, and booleans built on that.
//
// A model unit is 2^23 Clipper units. On the way in, Z is no coordinate but a tag of the caller's,
// which Clipper hands through to the points that survive an operation.
#pragma once

#include "Slicer/PathNode.h"

#include <clipper.hpp>

#include <limits>

namespace zoSLC {

inline constexpr float kClipperScale = 8388608.0f;

// Given as a height: take each point's z from its Clipper Z, scaled like x and y.
inline constexpr float kHeightFromZ = std::numeric_limits<float>::max();

// Truncates. What is too large for Clipper, or no number, becomes a value that it refuses.
long long toLongLong(float value);
float toFloat(long long value);

// Every point gets `index` as its Z. A closed path gets its first point again at the end.
void slicePathToClipperPath(int index, const Path& path, ClipperLib::Path& out);

// The path is closed when the contour ends where it starts, and then loses the repeated point.
// The other flags stay as they are.
void clipperPathToSlicePath(float z, const ClipperLib::Path& contour, Path& path);

// Appends the contours from `node` down, a node before its children.
void sliceTreeToClipperPaths(const PathNode* node, int index, ClipperLib::Paths& out);

// A new root over the contours below `tree`.
hy::Reference<PathNode> clipperTreeToPathTree(const ClipperLib::PolyNode* tree,
                                              float z = kHeightFromZ);

// One contour of a Clipper tree and its direct children, as a node that stands alone.
hy::Reference<PathNode> clipperPolygonToPathNode(const ClipperLib::PolyNode* polygon, float z);

// Grows the polygons, with mitred corners, by a distance in Clipper units.
ClipperLib::Paths clipperOffset(const ClipperLib::Paths& polygons, double distance);

// All paths count as closed. A failure of the operation is printed and gives false; coordinates
// that Clipper refuses throw.
bool clipperBoolean(ClipperLib::ClipType op, const ClipperLib::Paths& subject,
                    const ClipperLib::Paths& clip, ClipperLib::PolyFillType fill,
                    ClipperLib::PolyTree& result, bool preserveCollinear);

// What of `a` lies outside `b` grown by `offset`, as a new tree at height z.
hy::Reference<PathNode> subtractSlices(float z, const PathNode* a, const PathNode* b, float offset);

} // namespace zoSLC
