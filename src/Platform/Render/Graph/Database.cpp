/*
 * Filters the shared store afresh at each request, so a world keeps no list that could go stale
 * when items come and go. The graph owns the worlds and the database holds bare pointers to them,
 * which its destructor uses to take them out again; the draw system must therefore outlive the
 * database.
 */
#include "Render/Graph/Database.h"

#include "Render/DrawSystem.h"

namespace zoGR {

ItemList ListWorld::items() const
{
    ItemList admitted;
    for (const DrawItem& item : m_store->items()) {
        if (item.drawable && m_filter(item))
            admitted.push_back(&item);
    }
    return admitted;
}

hyGeom::BoundingBox ListWorld::getBoundingBox(const ItemFilter& exclude) const
{
    hyGeom::BoundingBox box;
    for (const DrawItem* item : items()) {
        // An empty filter excludes nothing. It is tested first because calling an empty
        // std::function throws.
        if (!exclude || !exclude(*item))
            box.extend(item->bounds());
    }
    return box;
}

Database::~Database()
{
    for (ListWorld* world : m_worlds)
        GraphEditor(m_system.getGraph()).remove(world);
}

int Database::addWorld(std::string name, ItemFilter filter)
{
    GraphEditor editor(m_system.getGraph());
    m_worlds.push_back(
        &editor.add<ListWorld>(std::move(name), &m_system.store(), std::move(filter)));
    return int(m_worlds.size()) - 1;
}

hyGeom::BoundingBox Database::getCameraControlsBBox() const
{
    hyGeom::BoundingBox box;
    if (m_cameraBounds)
        m_cameraBounds(box);
    return box;
}

} // namespace zoGR
