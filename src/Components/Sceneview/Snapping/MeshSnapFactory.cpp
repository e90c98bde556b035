/*
 * Finds the triangle of a mesh under the cursor and snaps to one of its corners or to its face.
 * The item's withinDistance does the search and keeps the hit, and onSnap builds a vertex or face
 * result from it without searching again, so the test has to come first. The ray test works in
 * object space, while the hit point, the corner distances and the results are in world space.
 */
#include "Sceneview/Snapping/MeshSnapFactory.h"

#include "Scene/Attributes/Transform.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Sceneview/Snapping/ImageSnapResultDraw.h"
#include "Shapes/Mesh/RayIntersect.h"

namespace zoDMG {

using hyLinear::Point;

namespace {

// How far the cursor may miss the outline of the mesh.
constexpr int kPickRadius = 1; // pixels

Point worldVertex(const zoDMD::Mesh& mesh, int subMesh, int vertex)
{
    return mesh.getSubMesh(subMesh)->getVertices()[vertex] * objToWorld(*mesh.owner());
}

class MeshSnapItem : public SnapItem {
public:
    explicit MeshSnapItem(zoDMD::Mesh* mesh) : SnapItem(SnapPriority::Mesh), m_mesh(mesh) {}

private:
    struct Hit {
        int subMesh;
        int face;
        Point point;
        std::optional<int> vertex; // The first corner that is near enough, not the nearest.
    };

    bool withinDistance(const hyLinear::Point2& cursor, int distance, DistanceType) override
    {
        // A failed test must not leave an older hit behind for onSnap to use.
        m_hit.reset();
        for (int subMesh = 0; m_mesh && !m_hit && subMesh < m_mesh->numSubMeshes(); ++subMesh)
            m_hit = intersect(subMesh, cursor);
        // The distance decides only whether a corner is taken. A hit with no corner in range still
        // counts and becomes a face result.
        if (m_hit)
            m_hit->vertex = cornerNear(*m_hit, distance);
        return m_hit.has_value();
    }

    hy::Reference<SnapResult> onSnap(const hyLinear::Point2&) const override
    {
        if (!m_hit)
            return nullptr;
        const auto& [subMesh, face, point, vertex] = *m_hit;
        if (vertex)
            return markedWith("DMG/PointSnapResult",
                              hy::make<MeshVertexSnapResult>(m_mesh, subMesh, *vertex));
        return markedWith("DMG/SurfaceSnapResult",
                          hy::make<MeshFaceSnapResult>(m_mesh, subMesh, face, point));
    }

    std::optional<Hit> intersect(int subMesh, const hyLinear::Point2& cursor) const
    {
        const hyGeom::CompactMesh& mesh = *m_mesh->getSubMesh(subMesh);
        const hyLinear::AffineMatrix toWorld = objToWorld(*m_mesh->owner());
        // Takes object space straight to the viewport, so the mesh's vertices need no transforming
        // first; the ray is brought into object space to match.
        const hyLinear::ProjMatrixFlt toViewport(hyLinear::ProjMatrix(toWorld) *
                                                 documentCamera().getWorldToViewport());
        const hyGeom::MeshCoord coord = hyGeom::meshRayIntersectScreen(
            mesh, toViewport, int(cursor.x), int(cursor.y), kPickRadius,
            getWorldSpaceRay(cursor) * toWorld.inverse());
        if (!coord.isValid())
            return std::nullopt;
        // The coordinate evaluates to a point in object space, hence the transform. The corner is
        // filled in later by withinDistance.
        return Hit{subMesh, coord.triangle, coord.evaluate(mesh) * toWorld, std::nullopt};
    }

    std::optional<int> cornerNear(const Hit& hit, int distance) const
    {
        for (int vertex : m_mesh->getSubMesh(hit.subMesh)->getTriangles()[hit.face]) {
            double pixels = 0;
            // A corner that cannot be measured is passed over. With a distance of 15 and corners
            // 20, 9 and 4 pixels away, the second is returned.
            if (documentCamera().pixelDistance(worldVertex(*m_mesh, hit.subMesh, vertex), hit.point,
                                               pixels) &&
                pixels < distance)
                return vertex;
        }
        return std::nullopt;
    }

    zoDMD::Mesh* m_mesh;
    std::optional<Hit> m_hit; // Of the last test.
};

} // namespace

void MeshSnapFactory::getItems(hy::set<hy::Reference<SnapItem>>& items)
{
    // Each call makes a new item, which starts without a hit.
    items.insert(hy::make<MeshSnapItem>(m_mesh));
}

MeshVertexSnapResult::MeshVertexSnapResult(zoDMD::Mesh* mesh, int subMeshID, int vertexID)
    : m_mesh(mesh), m_subMeshID(subMeshID), m_vertexID(vertexID)
{
    // Fixed at this moment; computePosition() reads the mesh and its transform anew.
    setPosition(computePosition());
}

Point MeshVertexSnapResult::computePosition() const
{
    return worldVertex(*m_mesh, m_subMeshID, m_vertexID);
}

MeshFaceSnapResult::MeshFaceSnapResult(zoDMD::Mesh* mesh, int subMeshId, int faceId,
                                       const Point& point)
    : m_mesh(mesh), m_subMeshId(subMeshId), m_faceId(faceId)
{
    // Corners are taken in world space, to match the given point.
    const auto corner = [&](int index) {
        return worldVertex(*mesh, subMeshId,
                           mesh->getSubMesh(subMeshId)->getTriangles()[faceId][index]);
    };
    setPosition(point);
    // The origin is the hit point, not a corner. Corners (0,0,0), (2,0,0) and (0,3,0) give the
    // edges (2,0,0) and (0,3,0).
    setFrame({point, corner(1) - corner(0), corner(2) - corner(0)});
}

} // namespace zoDMG
