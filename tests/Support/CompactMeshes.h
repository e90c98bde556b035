// Small indexed meshes for tests, and the measures by which they are judged. Link Shapes.
#pragma once

#include "Shapes/Mesh/Construct.h"
#include "Shapes/Mesh/Operations.h"
#include "Shapes/Topo/TopoMesh.h"

#include <algorithm>
#include <map>
#include <random>

namespace compact {

inline hyGeom::CompactMesh box(const hyLinear::Point& min, const hyLinear::Point& max)
{
    hyGeom::CompactMesh mesh;
    hyGeom::constructCuboid({min, max}, mesh);
    return mesh;
}

inline hyGeom::CompactMesh unitCube()
{
    return box({0, 0, 0}, {1, 1, 1});
}

// The first four triangles are the half with x >= 0.
inline hyGeom::CompactMesh octahedron()
{
    return {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {-1, 0, 0}},
        {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {5, 2, 1}, {5, 3, 2}, {5, 4, 3}, {5, 1, 4}}};
}

inline hyGeom::CompactMesh moebiusBand()
{
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {2, -1, 3}},
            {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 0}, {4, 0, 1}}};
}

// Negative when the mesh faces inwards.
inline double volume(const hyGeom::CompactMesh& mesh)
{
    double sum = 0;
    for (const hyGeom::MeshTriangle& triangle : meshTriangulatedFaces(mesh))
        sum +=
            dot(hyLinear::Vector(mesh.getVertices()[triangle[0]]), meshAreaVector(mesh, triangle));
    return sum / 6;
}

inline double volume(const hyGeom::TopoMesh& mesh)
{
    double sum = 0;
    for (const hyGeom::TopoMeshFace face : mesh.faces())
        sum += dot(hyLinear::Vector(face.centroid()), face.areaVector());
    return sum / 6;
}

// Whether every edge is run once in each direction.
inline bool isClosed(const hyGeom::CompactMesh& mesh)
{
    std::map<hyGeom::MeshLine, int> runs;
    for (const hyGeom::MeshTriangle& triangle : meshTriangulatedFaces(mesh)) {
        for (int k = 0; k < 3; ++k)
            ++runs[{triangle[k], triangle[(k + 1) % 3]}];
    }
    return std::all_of(runs.begin(), runs.end(), [&](const auto& run) {
        return run.second == 1 && runs.count({run.first[1], run.first[0]});
    });
}

// The same points at every call, with coordinates from -1 to 1.
template <class P>
std::vector<P> randomPoints(int count, unsigned seed = 1)
{
    std::mt19937 engine(seed);
    std::vector<P> points(count);
    for (P& point : points) {
        for (int axis = 0; axis < P::kDimension; ++axis)
            point[axis] = typename P::Scalar(2.0 * engine() / engine.max() - 1);
    }
    return points;
}

// The points (0, 0) to (side - 1, side - 1), row by row.
inline std::vector<hyLinear::Point2> gridPoints(int side)
{
    std::vector<hyLinear::Point2> points;
    for (int i = 0; i < side * side; ++i)
        points.emplace_back(i % side, i / side);
    return points;
}

inline std::vector<hyLinear::Point2> regularPolygon(int corners)
{
    std::vector<hyLinear::Point2> points;
    for (int i = 0; i < corners; ++i)
        points.emplace_back(std::cos(2 * hyLinear::kPi * i / corners),
                            std::sin(2 * hyLinear::kPi * i / corners));
    return points;
}

// The area inside the listed points, which run counter-clockwise.
inline double area(const std::vector<hyLinear::Point2>& points, const std::vector<int>& loop)
{
    double sum = 0;
    for (std::size_t i = 2; i < loop.size(); ++i)
        sum += cross2(points[loop[i - 1]] - points[loop[0]], points[loop[i]] - points[loop[0]]);
    return sum / 2;
}

} // namespace compact
