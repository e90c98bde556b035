// The retained items of a draw system, and the handle by which a source owns its share of them.
#pragma once

#include "Render/Items/DrawItem.h"

#include <list>
#include <map>

namespace zoGR {

class ItemStore : public hy::ReferenceCount {
public:
    // In the order of emission.
    const std::list<DrawItem>& items() const { return m_items; }

    void add(const DrawItem& item) { m_items.push_back(item); }
    void removeSource(const void* source);
    void removeID(int drawID);

    // The drawable form of a compact mesh. It is made once for each revision of the mesh, and
    // remembered until a frame finds that no item shows it.
    hy::Reference<const Mesh> meshFor(const hy::Reference<const hyGeom::CompactMesh>& mesh,
                                      Primitive primitive);
    void forgetUnusedMeshes();

private:
    using MeshKey = std::tuple<const hyGeom::CompactMesh*, unsigned, Primitive>;

    std::list<DrawItem> m_items;
    std::map<MeshKey, hy::Reference<const Mesh>> m_meshes;
};

// Clearing or destroying it removes its source's items. It may outlive the draw system.
class DrawData {
public:
    DrawData(hy::Reference<ItemStore> store, const void* source)
        : m_store(std::move(store)), m_source(source)
    {}
    DrawData(const DrawData&) = delete;
    DrawData& operator=(const DrawData&) = delete;
    ~DrawData() { clear(); }

    void clear() { m_store->removeSource(m_source); }

private:
    hy::Reference<ItemStore> m_store;
    const void* m_source;
};

} // namespace zoGR
