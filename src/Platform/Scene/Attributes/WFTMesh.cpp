/*
 * Holds an object's mesh and visibility as undoable values, and computes the partition and the
 * boundaries lazily from whichever mesh is current. Changes are stored first and announced
 * afterwards, so listeners read the new value.
 */
#include "Scene/Attributes/WFTMesh.h"

namespace zoDMD {
namespace {

size_t byteSize(const zoWFT::Mesh& mesh)
{
    return mesh.maxVertexID() * sizeof(hyLinear::PointFlt) +
           mesh.maxTriangleID() * sizeof(zoWFT::Triangle);
}

} // namespace

// The mesh must not be null, as its size is taken at once.
WFTMesh::WFTMesh(Object& owner, std::string name, hy::Reference<const zoWFT::Mesh> mesh)
    : Attribute(owner), m_name(std::move(name)), m_mesh(*this, mesh, byteSize(*mesh)),
      m_visible(*this, true)
{}

void WFTMesh::setMesh(hy::Reference<const zoWFT::Mesh> mesh)
{
    m_mesh.set(mesh, byteSize(*mesh));
    notify(TypedMod<WFTMesh>(this));
}

void WFTMesh::setVisible(bool visible)
{
    m_visible.set(visible);
    notify(TypedMod<WFTMesh>(this));
}

const hy::Reference<zoWFT::Partition>& WFTMesh::getPartition() const
{
    auto& partition = derived().partition;
    if (!partition)
        partition = hy::make<zoWFT::Partition>(getMesh());
    return partition;
}

const hy::Reference<zoWFT::Boundaries>& WFTMesh::getBoundaries() const
{
    auto& boundaries = derived().boundaries;
    if (!boundaries)
        boundaries = zoWFT::computeBoundaries(getMesh().get());
    return boundaries;
}

hy::Reference<zoWFT::Selection> WFTMesh::asSelection(const SubObject& part) const
{
    return hy::dynamicCast<zoWFT::Selection>(part.payload);
}

SubObject WFTMesh::selectionAsSubObject(hy::Reference<zoWFT::Selection> selection) const
{
    return {owner(), std::move(selection)};
}

// The cache is checked against its source on each access, so setMesh and undo need not clear it.
// Holding a reference to the source also keeps its address from being reused by another mesh.
WFTMesh::Derived& WFTMesh::derived() const
{
    if (m_derived.source != getMesh())
        m_derived = {getMesh(), nullptr, nullptr};
    return m_derived;
}

} // namespace zoDMD
