/*
 * Answers geometric questions about a mesh that stands under an affine transform. Points, rays and
 * segments in world coordinates go through the inverse matrix, are answered in mesh coordinates by
 * the vertex octree or the ray intersector, and the results return through the forward matrix.
 * Normals go out through a matrix of their own. The queries are const and share only what the
 * constructor set up.
 */
#include "Slicer/Supports/Posts/PlacedModel.h"

#include "Slicer/Supports/Sampling/SampleFaceSet.h"

#include <algorithm>

namespace zoSLC {

using namespace hyLinear;

PlacedModel::PlacedModel(const zoWFT::Mesh& mesh, const AffineMatrix& transform,
                         const zoWFT::Partition& partition,
                         const std::vector<NormalFlt>& faceNormals,
                         hy::Reference<hyGeom::Octree> vertexOctree)
    : m_mesh(mesh), m_faceNormals(faceNormals), m_vertexOctree(std::move(vertexOctree)),
      m_rays(&mesh, partition), m_transform(transform), m_inverse(transform.inverse()),
      m_normalMatrix(transform.normalMatrix())
{}

Point PlacedModel::point(const zoWFT::Coord& coord) const
{
    return coord.evaluate(&m_mesh, m_mesh.getPosition3f()) * m_transform;
}

// Uneven scaling would tilt a normal off its face if it went through the plain transform, hence
// the separate matrix.
Normal PlacedModel::normal(const zoWFT::Coord& coord) const
{
    return coord.evaluate(&m_mesh, m_mesh.getNormal3f()) * m_normalMatrix;
}

Point PlacedModel::closestVertex(const Point& point) const
{
    const zoWFT::PositionAttribute& positions = m_mesh.getPosition3f();
    const Point inMesh = point * m_inverse;
    // If no vertex is visited, the query point itself comes back.
    Point closest = inMesh;
    double closest2 = std::numeric_limits<double>::infinity();
    m_vertexOctree->visitNearestFirst(inMesh, [&](const hyGeom::Octree::Cell& cell) {
        // Cells arrive nearest first, so once one lies farther away than the best vertex, no later
        // cell can hold a closer one.
        if (cell.distance2 > closest2)
            return false;
        for (int vertex : cell.ids) {
            const double away2 = distance2(positions[vertex], inMesh);
            if (away2 < closest2) {
                closest2 = away2;
                closest = positions[vertex];
            }
        }
        return true;
    });
    return closest * m_transform;
}

std::optional<Point> PlacedModel::firstHit(const Line& ray) const
{
    const auto hit = firstSurface(ray);
    return hit ? std::optional(hit->point) : std::nullopt;
}

std::optional<PlacedModel::Hit> PlacedModel::firstSurface(const Line& ray) const
{
    const auto hit = m_rays.intersect(ray * m_inverse);
    if (!hit)
        return std::nullopt;
    return Hit{hit->point * m_transform, Normal(hit->normal * m_normalMatrix)};
}

// Direction matters: a hit counts where the segment runs along the face normal, that is, out
// through the surface. A segment that enters the model and ends inside gives false, while the same
// segment reversed gives true. All hits are examined because an entry may come before the exit.
bool PlacedModel::leavesSolid(const ParamLine& segment) const
{
    const ParamLine inMesh = segment * m_inverse;
    const std::vector<zoWFT::RayHit> hits = m_rays.intersectAll(inMesh);
    return std::any_of(hits.begin(), hits.end(), [&](const zoWFT::RayHit& hit) {
        return dot(hit.normal, inMesh.direction) > 0;
    });
}

std::vector<zoWFT::Coord> PlacedModel::sampleFacing(const Normal& direction, double maxAngle,
                                                    double spacing) const
{
    const AffineMatrixFlt normalMatrix(m_normalMatrix);
    const double minCosine = std::cos(maxAngle);
    std::vector<zoWFT::FaceID> faces;
    for (zoWFT::FaceID face : m_mesh.triangles()) {
        const NormalFlt normal = m_faceNormals[zoWFT::triangleIndex(face)] * normalMatrix;
        // The cosine falls as the angle grows: with a `maxAngle` of 60 degrees the limit is 0.5,
        // so a face 45 degrees off (0.71) passes. Triangles without a valid normal are left out.
        if (normal.isValid() && dot(normal, direction) > minCosine)
            faces.push_back(face);
    }
    std::vector<zoWFT::Coord> samples;
    sampleMeshFaceSet(&m_mesh, AffineMatrixFlt(m_transform), m_mesh.getBoundingBox(), faces,
                      spacing, samples);
    return samples;
}

} // namespace zoSLC
