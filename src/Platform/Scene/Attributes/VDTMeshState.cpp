/*
 * Stores an object's supports and turns its support regions into meshes of points and lines.
 * setSupports replaces all the supports together and then tells listeners. The two mesh builders
 * look up the regions' IDs in the owner's WFTMesh, which must therefore be present, with a mesh,
 * whenever they have regions to show. Positions are copied without applying the object's
 * transform.
 */
#include "Scene/Attributes/VDTMeshState.h"

#include "Scene/Attributes/WFTMesh.h"

namespace zoDMD {
namespace {

size_t byteSize(const Supports& supports)
{
    size_t size = supports.regions ? supports.regions->sizeInBytes() : 0;
    if (supports.graph)
        size += supports.graph->getSizeInBytes();
    for (const auto& mesh : {supports.mesh, supports.columns}) {
        if (mesh) {
            size += mesh->getNumVertices() * sizeof(hyGeom::MeshVertex) +
                    mesh->getNumTriangles() * sizeof(hyGeom::MeshTriangle);
        }
    }
    return size;
}

void addLines(const zoWFT::Mesh& mesh, const std::vector<zoWFT::EdgeID>& edges,
              hyGeom::CompactMesh& lines)
{
    for (zoWFT::EdgeID edge : edges) {
        // The line goes in before its vertices, so the current count is the index of its first
        // end: with 4 vertices present it gets 4 and 5. Edges that meet do not share vertices.
        lines.getLines().push_back({lines.getNumVertices(), lines.getNumVertices() + 1});
        lines.getVertices().push_back(mesh.getPosition3f()[mesh.getEdgeV0(edge)]);
        lines.getVertices().push_back(mesh.getPosition3f()[mesh.getEdgeV1(edge)]);
    }
}

} // namespace

void VDTMeshState::setSupports(Supports supports)
{
    const Supports& old = this->supports();
    if (supports.regions == old.regions && supports.graph == old.graph &&
        supports.mesh == old.mesh && supports.columns == old.columns &&
        supports.placement == old.placement)
        return;
    // Measured first, because the next line moves the supports away.
    const size_t size = byteSize(supports);
    m_supports.set(std::move(supports), size);
    sigSupportStructureModified.send();
    notify(TypedMod<VDTMeshState>(this));
}

hy::Reference<hyGeom::CompactMesh> VDTMeshState::supportPointsMesh() const
{
    if (!supportRegions() || supportRegions()->vertices.empty())
        return nullptr;
    const zoWFT::Mesh& mesh = *owner()->find<WFTMesh>()->getMesh();
    auto points = hy::make<hyGeom::CompactMesh>();
    for (zoWFT::VertexID vertex : supportRegions()->vertices)
        points->getVertices().push_back(mesh.getPosition3f()[vertex]);
    return points;
}

hy::Reference<hyGeom::CompactMesh> VDTMeshState::supportRegionsMesh() const
{
    if (!supportRegions())
        return nullptr;
    const zoWFT::Mesh& mesh = *owner()->find<WFTMesh>()->getMesh();
    auto lines = hy::make<hyGeom::CompactMesh>();
    for (const auto& chain : supportRegions()->edgeChains)
        addLines(mesh, chain->data(), *lines);
    for (const auto& faceSet : supportRegions()->faceSets) {
        // A face set that yields no boundary adds no lines.
        if (const auto rim = faceSet->boundaries(&mesh)) {
            for (const auto& loop : rim->loops())
                addLines(mesh, loop, *lines);
        }
    }
    // Regions that hold only vertices end up here without lines and give null, just as missing
    // regions do.
    return lines->getLines().empty() ? nullptr : lines;
}

} // namespace zoDMD
