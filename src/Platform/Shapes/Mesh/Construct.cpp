/*
 * Builds simple shapes by writing vertices and the indices that join them. Each builder empties
 * the mesh first, because its indices count from vertex 0. Flat surfaces take the normal they are
 * given, while solids have theirs computed once all triangles are in place. Line shapes get no
 * normals.
 */
#include "Shapes/Mesh/Construct.h"

#include "Shapes/Mesh/Operations.h"

#include <algorithm>
#include <numeric>

using namespace hyLinear;

namespace hyGeom {
namespace {

// Fewer points enclose no area; smaller counts, zero and negative ones included, are raised to
// this.
constexpr int kMinSegments = 3;

Normal unitAxis(int axis)
{
    Vector direction;
    // The remainder lets callers pass axis + 1 and axis + 2: for z these wrap to x and y, whose
    // cross product is z again.
    direction[axis % 3] = 1;
    return direction;
}

void clear(CompactMesh& mesh)
{
    // Swapping with an empty mesh also drops normals, strips and lines that would not fit the new
    // shape.
    CompactMesh().swap(mesh);
}

// Counter-clockwise when the normal points at the viewer.
void addRing(CompactMesh& mesh, const Point& center, double radius, const Normal& normal,
             int segments)
{
    const AffineMatrix frame = AffineMatrix().rotate(Normal::unitZ, normal);
    for (int i = 0; i < segments; ++i) {
        // The full turn itself is left out, as it would repeat the first point; users of the ring
        // wrap their indices instead.
        const double angle = 2 * kPi * i / segments;
        mesh.getVertices().emplace_back(
            center + radius * Vector(std::cos(angle), std::sin(angle), 0) * frame);
    }
}

void addQuad(CompactMesh& mesh, int a, int b, int c, int d)
{
    // Split along the diagonal from a to c; both halves keep the quad's winding.
    mesh.getTriangles().push_back({a, b, c});
    mesh.getTriangles().push_back({a, c, d});
}

void addBoxCorners(CompactMesh& mesh, const Range3d& range)
{
    for (int i = 0; i < 8; ++i)
        mesh.getVertices().emplace_back(range.corner(i));
}

} // namespace

void constructRectangle(const ParamPlane& plane, CompactMesh& mesh)
{
    clear(mesh);
    // Set before the vertices, which are evaluated at these same parameters.
    mesh.getUVs() = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Point2Flt& uv : mesh.getUVs())
        mesh.getVertices().emplace_back(plane.eval(uv.x, uv.y));
    addQuad(mesh, 0, 1, 2, 3);
    // The plane's normal may oppose u cross v; the triangles are then turned to face the way the
    // normal points.
    if (dot(cross(plane.u, plane.v), plane.normal) < 0)
        meshReverseWinding(mesh);
    mesh.getNormals().assign(4, VectorFlt(plane.normal));
}

void constructRectangle(const Range1d& u, const Range1d& v, double height, int axis,
                        CompactMesh& mesh)
{
    const Normal up = unitAxis(axis), alongU = unitAxis(axis + 1), alongV = unitAxis(axis + 2);
    const Point origin(up * height + alongU * u.min + alongV * v.min);
    constructRectangle(ParamPlane(origin, up, alongU * u.size(), alongV * v.size()), mesh);
}

void constructDisk(const Point& center, double radius, const Normal& normal, int segments,
                   CompactMesh& mesh)
{
    clear(mesh);
    segments = std::max(segments, kMinSegments);
    addRing(mesh, center, radius, normal, segments);
    // The centre follows the ring, so its index is `segments`. With 3 segments the last triangle
    // is {3, 2, 0}.
    mesh.getVertices().emplace_back(center);
    for (int i = 0; i < segments; ++i)
        mesh.getTriangles().push_back({segments, i, (i + 1) % segments});
    mesh.getNormals().assign(segments + 1, VectorFlt(normal));
}

void constructCuboid(const Range3d& range, CompactMesh& mesh)
{
    // The corners of a face share one bit of their index: 0, 2, 3, 1 have bit 2 clear, and 4, 5,
    // 7, 6 have it set. The order within each row makes the face point outwards.
    constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    clear(mesh);
    addBoxCorners(mesh, range);
    for (const auto& [a, b, c, d] : kFaces)
        addQuad(mesh, a, b, c, d);
    meshComputeNormals(mesh);
}

void constructTruncatedCone(const ParamLine& axis, double startRadius, double endRadius, int sides,
                            CompactMesh& mesh)
{
    clear(mesh);
    sides = std::max(sides, kMinSegments);
    addRing(mesh, axis.origin, startRadius, axis.direction, sides);
    addRing(mesh, axis.end(), endRadius, axis.direction, sides);
    for (int i = 0; i < sides; ++i) {
        // Wraps so that the last quad joins the first corners again, without a doubled seam.
        const int next = (i + 1) % sides;
        addQuad(mesh, i, next, sides + next, sides + i);
    }
    // Each cap is a fan from its ring's first corner. The start cap is wound backwards to face
    // away from the end: 4 sides give {0, 2, 1}, {0, 3, 2} there and {4, 5, 6}, {4, 6, 7} at the
    // end.
    for (int i = 2; i < sides; ++i) {
        mesh.getTriangles().push_back({0, i, i - 1});
        mesh.getTriangles().push_back({sides, sides + i - 1, sides + i});
    }
    meshComputeNormals(mesh);
}

void constructLineSegment(const ParamLine& line, CompactMesh& mesh, double t0, double t1)
{
    clear(mesh);
    for (const double t : {t0, t1}) {
        mesh.getVertices().emplace_back(line.eval(t));
        mesh.getUVs().emplace_back(t, 0);
    }
    mesh.getLines().push_back({0, 1});
}

void constructCircle(const Point& center, double radius, int axis, int segments, CompactMesh& mesh)
{
    clear(mesh);
    segments = std::max(segments, kMinSegments);
    addRing(mesh, center, radius, unitAxis(axis), segments);
    std::vector<int> strip(segments);
    std::iota(strip.begin(), strip.end(), 0);
    // Repeating the first index closes the strip: 3 segments give 0, 1, 2, 0.
    strip.push_back(0);
    mesh.addLineStrip(strip);
}

void constructBoxEdgeLineStrips(const Range3d& range, CompactMesh& mesh)
{
    clear(mesh);
    addBoxCorners(mesh, range);
    // 3 comes before 2 because corners 1 and 2 are diagonal. Two loops of 4 edges and 4 single
    // edges make the box's 12.
    mesh.addLineStrip({0, 1, 3, 2, 0});
    mesh.addLineStrip({4, 5, 7, 6, 4});
    for (int corner = 0; corner < 4; ++corner)
        mesh.addLineStrip({corner, corner + 4});
}

} // namespace hyGeom
