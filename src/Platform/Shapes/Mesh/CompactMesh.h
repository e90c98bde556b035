// An indexed mesh in flat arrays, as it is drawn: triangles, polygons, lines and line strips over
// one set of vertices. Resizing an array keeps its contents.
#pragma once

#include "Shapes/Mesh/PointMesh.h"

namespace hyGeom {

enum class MeshModification { Moved = 0, Topology = 1 };

class CompactMesh : public PointMesh {
public:
    using PointMesh::PointMesh;
    CompactMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> triangles);

    int getNumTriangles() const { return int(m_faces.triangles.size()); }
    void resizeTriangleArray(int count) { m_faces.triangles.resize(count); }
    std::vector<MeshTriangle>& getTriangles() { return m_faces.triangles; }
    const std::vector<MeshTriangle>& getTriangles() const { return m_faces.triangles; }

    // Derived from the triangles, and empty until computed.
    std::vector<hyLinear::VectorFlt>& getTriangleNormals() { return m_faces.triangleNormals; }
    const std::vector<hyLinear::VectorFlt>& getTriangleNormals() const
    {
        return m_faces.triangleNormals;
    }
    MeshSequence& getTriangleStrips() { return m_faces.strips; }
    const MeshSequence& getTriangleStrips() const { return m_faces.strips; }

    // The corners of all polygons end to end, and how many belong to each.
    std::vector<int>& getPolygonPoints() { return m_faces.polygonPoints; }
    const std::vector<int>& getPolygonPoints() const { return m_faces.polygonPoints; }
    std::vector<int>& getPolygonSizes() { return m_faces.polygonSizes; }
    const std::vector<int>& getPolygonSizes() const { return m_faces.polygonSizes; }

    std::vector<MeshLine>& getLines() { return m_curves.lines; }
    const std::vector<MeshLine>& getLines() const { return m_curves.lines; }

    // The points of all line strips end to end, and how many belong to each.
    std::vector<int>& getLineStripPoints() { return m_curves.stripPoints; }
    const std::vector<int>& getLineStripPoints() const { return m_curves.stripPoints; }
    std::vector<int>& getLineStripLengths() { return m_curves.stripLengths; }
    const std::vector<int>& getLineStripLengths() const { return m_curves.stripLengths; }
    void resizeLineStripArrays(int numPoints, int numStrips);
    void addLineStrip(const std::vector<int>& points);

    // Exchanges the contents; each mesh keeps its references and its revision.
    void swap(CompactMesh& other);

    // To be called after a change in place. Recomputes the normals that the mesh has, drops strips
    // that no longer hold, and advances the revision, by which copies of the arrays know their age.
    void modified(MeshModification modification);
    unsigned revision() const { return m_revision; }

private:
    struct Faces {
        std::vector<MeshTriangle> triangles;
        std::vector<hyLinear::VectorFlt> triangleNormals;
        MeshSequence strips;
        std::vector<int> polygonPoints, polygonSizes;
    };
    struct Curves {
        std::vector<MeshLine> lines;
        std::vector<int> stripPoints, stripLengths;
    };

    Faces m_faces;
    Curves m_curves;
    unsigned m_revision = 0;
};

} // namespace hyGeom
