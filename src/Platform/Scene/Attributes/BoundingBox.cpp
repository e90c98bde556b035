/*
 * Measures an object's mesh, or a part of it, under a matrix. Both public queries rely on
 * extent(), which picks the geometry to measure. The world box hands it the object's placement,
 * while the oriented box hands it the identity and transforms the finished box. Only the world box
 * of a whole WFTMesh is cached.
 */
#include "Scene/Attributes/BoundingBox.h"

#include "Scene/Attributes/Mesh.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Weft/Measures.h"

namespace zoDMD {

using hyLinear::AffineMatrix;
using hyLinear::Range3d;

namespace {

Range3d selectionExtent(const zoWFT::Mesh& mesh, const zoWFT::Selection& selection,
                        const AffineMatrix& matrix)
{
    Range3d box;
    const auto include = [&](zoWFT::VertexID vertex) {
        if (mesh.isVertexValid(vertex))
            box.include(mesh.getPosition3f()[vertex] * matrix);
    };
    for (zoWFT::VertexID vertex : selection.vertices())
        include(vertex);
    for (zoWFT::EdgeID edge : selection.edges()) {
        // Checked before the ends are looked up, so an edge of a face that is no longer valid is
        // skipped.
        if (mesh.isFaceValid(edge.face) && edge.index < 3) {
            include(mesh.getEdgeV0(edge));
            include(mesh.getEdgeV1(edge));
        }
    }
    for (zoWFT::FaceID face : selection.faces()) {
        if (mesh.isFaceValid(face)) {
            for (zoWFT::VertexID vertex : mesh.getFaceVertices(face))
                include(vertex);
        }
    }
    return box;
}

Range3d subMeshesExtent(const Mesh& mesh, const AffineMatrix& matrix)
{
    Range3d box;
    for (int index = 0; index < mesh.numSubMeshes(); ++index) {
        const auto& subMesh = mesh.getSubMesh(index);
        for (int vertex = 0; vertex < subMesh->getNumVertices(); ++vertex)
            box.include(subMesh->getVertices()[vertex] * matrix);
    }
    return box;
}

} // namespace

Range3d BoundingBox::getWorldSpace() const
{
    return getWorldSpace({});
}

Range3d BoundingBox::getWorldSpace(const SubObject& part) const
{
    const AffineMatrix matrix = objToWorld(*owner());
    const auto* attribute = owner()->find<WFTMesh>();
    if (!attribute || part.payload)
        return extent(matrix, part);

    // A translation shifts a box without changing its size, so the cache is keyed on the mesh and
    // the rest of the matrix. A box from 0 to 2 along x, moved by 5, becomes 5 to 7 with no vertex
    // visited, while a new rotation or scale forces a new measurement.
    const AffineMatrix linearPart = AffineMatrix(matrix).setTranslation({});
    if (m_cache.mesh != attribute->getMesh() || m_cache.linearPart != linearPart)
        m_cache = {attribute->getMesh(), linearPart, extent(linearPart, {})};
    return m_cache.box * AffineMatrix().translate(matrix.translation());
}

hyGeom::OrientedBox BoundingBox::getOrientedWorldSpace() const
{
    return getOrientedWorldSpace({});
}

hyGeom::OrientedBox BoundingBox::getOrientedWorldSpace(const SubObject& part) const
{
    hyGeom::OrientedBox box(extent({}, part));
    box.transform(objToWorld(*owner()));
    return box;
}

Range3d BoundingBox::extent(const AffineMatrix& matrix, const SubObject& part) const
{
    // Sub-meshes are measured together, whatever the part.
    if (const auto* mesh = owner()->find<Mesh>())
        return subMeshesExtent(*mesh, matrix);
    const auto* attribute = owner()->find<WFTMesh>();
    if (!attribute || !attribute->getMesh())
        return {};
    // A part that gives no selection falls through to the bounds of the whole mesh.
    if (const auto selection = attribute->asSelection(part))
        return selectionExtent(*attribute->getMesh(), *selection, matrix);
    return zoWFT::placedBounds(attribute->getMesh().get(), matrix);
}

} // namespace zoDMD
