// Meshes of simple shapes. Each function replaces the contents of the mesh that it is given.
// Surfaces get normals; solids are closed over shared vertices and face outwards. An `axis` is 0, 1
// or 2 for x, y or z.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

namespace hyGeom {

// The plane's parameters 0 to 1, which are also the texture coordinates.
void constructRectangle(const hyLinear::ParamPlane& plane, CompactMesh& mesh);
// Faces along `axis`, at `height` on it; u and v span the two axes that follow.
void constructRectangle(const hyLinear::Range1d& u, const hyLinear::Range1d& v, double height,
                        int axis, CompactMesh& mesh);
void constructDisk(const hyLinear::Point& center, double radius, const hyLinear::Normal& normal,
                   int segments, CompactMesh& mesh);

void constructCuboid(const hyLinear::Range3d& range, CompactMesh& mesh);
// Around an upright axis, the first corner of each ring lies towards +x.
void constructTruncatedCone(const hyLinear::ParamLine& axis, double startRadius, double endRadius,
                            int sides, CompactMesh& mesh);

// One line between two parameters, each of which is kept as its end's first texture coordinate.
void constructLineSegment(const hyLinear::ParamLine& line, CompactMesh& mesh, double t0 = 0,
                          double t1 = 1);
// One closed line strip.
void constructCircle(const hyLinear::Point& center, double radius, int axis, int segments,
                     CompactMesh& mesh);
void constructBoxEdgeLineStrips(const hyLinear::Range3d& range, CompactMesh& mesh);

} // namespace hyGeom
