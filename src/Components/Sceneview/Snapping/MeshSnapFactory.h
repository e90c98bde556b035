// Snapping to the vertices and faces of a plain mesh, where its object's transform puts them.
#pragma once

#include "Scene/Attributes/Mesh.h"
#include "Sceneview/Snapping/SnapItemFactory.h"
#include "Sceneview/Snapping/SnapResult.h"

namespace zoDMG {

// Its item snaps wherever the cursor is over the mesh: to a near corner of the triangle that is
// hit, or else to the triangle.
class MeshSnapFactory : public SnapItemFactory {
public:
    explicit MeshSnapFactory(zoDMD::Mesh* mesh) : m_mesh(mesh) {}

    void getItems(hy::set<hy::Reference<SnapItem>>& items) override;

private:
    zoDMD::Mesh* m_mesh;
};

class MeshVertexSnapResult : public SnapResult {
public:
    MeshVertexSnapResult(zoDMD::Mesh* mesh, int subMeshID, int vertexID);

    zoDMD::Mesh* mesh() const { return m_mesh; }
    int subMeshID() const { return m_subMeshID; }
    int vertexID() const { return m_vertexID; }
    // Where the vertex is now.
    hyLinear::Point computePosition() const;

private:
    zoDMD::Mesh* m_mesh;
    int m_subMeshID;
    int m_vertexID;
};

// Its frame has the triangle's two edges from its first corner as axes.
class MeshFaceSnapResult : public SnapResult {
public:
    // `faceId` is the triangle's index, and the point is in world space.
    MeshFaceSnapResult(zoDMD::Mesh* mesh, int subMeshId, int faceId, const hyLinear::Point& point);

    zoDMD::Mesh* mesh() const { return m_mesh; }
    int subMeshId() const { return m_subMeshId; }
    int faceId() const { return m_faceId; }

private:
    zoDMD::Mesh* m_mesh;
    int m_subMeshId;
    int m_faceId;
};

} // namespace zoDMG
