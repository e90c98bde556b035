// The vertices of a mesh: positions, and optional normals, texture coordinates and colours. An
// optional array is either empty or as long as the positions.
#pragma once

#include "Keel/Color.h"
#include "Keel/Reference.h"
#include "Shapes/Boxes.h"
#include "Shapes/Mesh/MeshSequence.h"

namespace hyGeom {

class Remap;

class PointMesh : public hyThread::ReferenceCount {
public:
    // The names by which shaders ask for the arrays.
    static constexpr const char* VerticesName = "vertices";
    static constexpr const char* NormalsName = "normals";
    static constexpr const char* UVsName = "uvs";
    static constexpr const char* ColorsName = "colors";

    explicit PointMesh(int numVertices = 0) : m_vertices(numVertices) {}

    int getNumVertices() const { return int(m_vertices.size()); }
    // Keeps the contents, and resizes the optional arrays that are there.
    void resizeVertexArray(int count);
    // Moves each vertex with its attributes. The remap must keep the order of what it keeps.
    void compactVertices(const Remap& remap);

    std::vector<MeshVertex>& getVertices() { return m_vertices; }
    const std::vector<MeshVertex>& getVertices() const { return m_vertices; }
    std::vector<hyLinear::VectorFlt>& getNormals() { return m_normals; }
    const std::vector<hyLinear::VectorFlt>& getNormals() const { return m_normals; }
    std::vector<hyLinear::Point2Flt>& getUVs() { return m_uvs; }
    const std::vector<hyLinear::Point2Flt>& getUVs() const { return m_uvs; }
    std::vector<hyUtil::Color>& getColors() { return m_colors; }
    const std::vector<hyUtil::Color>& getColors() const { return m_colors; }

    bool hasNormals() const { return !m_normals.empty(); }
    bool hasUVs() const { return !m_uvs.empty(); }
    bool hasColors() const { return !m_colors.empty(); }
    void allocNormalArray() { m_normals.resize(m_vertices.size()); }

    // Computed at each call.
    BoundingBox getBoundingBox() const;

protected:
    void swapVertices(PointMesh& other);

private:
    template <class Visit>
    void forEachOptionalArray(Visit visit);

    std::vector<MeshVertex> m_vertices;
    std::vector<hyLinear::VectorFlt> m_normals;
    std::vector<hyLinear::Point2Flt> m_uvs;
    std::vector<hyUtil::Color> m_colors;
};

} // namespace hyGeom
