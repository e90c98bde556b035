#include "Render/Items/ItemStore.h"

namespace zoGR {

void ItemStore::removeSource(const void* source)
{
    m_items.remove_if([&](const DrawItem& item) { return item.owner == source; });
}

void ItemStore::removeID(int drawID)
{
    m_items.remove_if([&](const DrawItem& item) { return item.drawID == drawID; });
}

// An entry holds its compact mesh, so no other can turn up at the same address.
hy::Reference<const Mesh> ItemStore::meshFor(const hy::Reference<const hyGeom::CompactMesh>& mesh,
                                             Primitive primitive)
{
    auto& drawable = m_meshes[{mesh.get(), mesh->revision(), primitive}];
    if (!drawable)
        drawable = hy::make<Mesh>(mesh, primitive);
    return drawable;
}

void ItemStore::forgetUnusedMeshes()
{
    for (auto entry = m_meshes.begin(); entry != m_meshes.end();)
        entry = entry->second->refCount() == 1 ? m_meshes.erase(entry) : std::next(entry);
}

} // namespace zoGR
