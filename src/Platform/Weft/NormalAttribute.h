// The normals of a mesh: smooth across gentle edges and split along hard ones.
//
// Hard edges cut the triangles around a vertex into sectors, and each sector has a normal of its
// own. A vertex of a sphere has one sector, a corner of a cube three.
#pragma once

#include "Keel/Linear/Vector.h"
#include "Weft/Ids.h"

#include <vector>

namespace zoWFT {

class Mesh;

// An edge is hard when the normals of its two triangles differ by more than this.
inline constexpr double kCreaseAngle = hyLinear::toRadians(32.0);

class NormalAttribute {
public:
    explicit NormalAttribute(const Mesh& mesh);

    // The mean over all the vertex's triangles, each weighted by its angle there. All normals are
    // unit vectors, or zero where the surface has no direction.
    const hyLinear::VectorFlt& operator[](VertexID vertex) const { return m_vertexNormals[vertex]; }

    // The same mean over the sector that holds this corner of the face.
    const hyLinear::VectorFlt& cornerNormal(FaceID face, uint32_t corner) const
    {
        return m_sectorNormals[sectorOf(face, corner)];
    }

    // The vertex carries more than one normal.
    bool hasSplitNormal(VertexID vertex) const { return m_splitVertices[vertex]; }

    // The two vertices, in either order, are the ends of a hard edge.
    bool isSeam(VertexID a, VertexID b) const;
    bool isEdgeHard(EdgeID edge) const { return m_hardEdges[edge.slot()]; }

    // Sectors are numbered from 0. Corners in one sector have the same position and normal.
    uint32_t sectorOf(FaceID face, uint32_t corner) const
    {
        return m_cornerSectors[EdgeID{face, corner}.slot()];
    }
    size_t sectorCount() const { return m_sectorNormals.size(); }

private:
    using FaceNormals = std::vector<hyLinear::NormalFlt>;

    std::vector<VertexID> findSectors(const FaceNormals& faceNormals);
    void sumNormals(const FaceNormals& faceNormals);
    void finishNormals(const std::vector<VertexID>& sectorVertices);

    const Mesh& m_mesh;
    std::vector<bool> m_hardEdges;         // by slot
    std::vector<uint32_t> m_cornerSectors; // by slot
    std::vector<hyLinear::VectorFlt> m_sectorNormals;
    std::vector<hyLinear::VectorFlt> m_vertexNormals;
    std::vector<bool> m_splitVertices;
};

} // namespace zoWFT
