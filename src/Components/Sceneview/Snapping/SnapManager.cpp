/*
 * Picks an item for a client and a cursor position: gathers candidates from the objects hit, the
 * client's factories and the active items, sorts them by priority, then takes the first that
 * passes the filters, is not outranked by the held item and is within its snap distance. Active
 * items last from snap to snap, while the candidate lists are rebuilt by a snap and read later by
 * draw() and endSnap(). Clients are plain pointers used as keys and are not kept alive here, so
 * removeClient() must run before a client is gone.
 */
#include "Sceneview/Snapping/SnapManager.h"

#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Sceneview/Selection/Selectors.h"
#include "Sceneview/Snapping/PointSnapItem.h"
#include "Trellis/Debug.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

namespace {

constexpr zoSupport::DebugPrint print("SnapManager", zoSupport::DebugCode::Snapping);

zoGR::DrawSystem* drawSystem()
{
    return zoSupport::ci().find<zoGR::DrawSystem>();
}

ObjectDraw* drawThatWasHit(const zoGR::HitRecord& hit)
{
    return objectDrawOf(hit, zoSupport::ci().find<DocumentDraw>());
}

} // namespace

SnapManager::~SnapManager()
{
    // There is an id only if getGraphicsID() ran, and the draw system may no longer be published
    // by now.
    if (m_graphicsID && drawSystem())
        drawSystem()->freeID(*m_graphicsID);
}

void SnapManager::removeClient(const SnapClient* client)
{
    m_clientConfigs.erase(client);
    m_activeItems.erase(client);
    m_clientItems.erase(client);
}

hy::Reference<SnapItem> SnapManager::snap(const SnapClient* client, const hyLinear::Point2& cursor)
{
    if (!enabled())
        return nullptr;
    // Gathered before the hold test, so the active item is among the candidates even if it tears
    // in this call.
    createSnapItems(client, cursor);
    m_cursor = cursor;
    print("SnapManager::snap( client = %p, cursorPos = (%g,%g) )", static_cast<const void*>(client),
          cursor.x, cursor.y);

    const hy::Reference<SnapItem> active = holdActiveItem(client, cursor);
    // The list runs from the highest priority down, so the first fit is the best one. Equal
    // priority may replace: with a Mesh item (2) held, another Mesh item within reach takes over,
    // while a ModelingPlane item (0) cannot.
    for (const auto& candidate : candidatesOf(client)) {
        SnapItem& item = *candidate;
        if (reject(candidate, client) || (active && item.priority() < active->priority()) ||
            !item.shouldSnap(cursor))
            continue;
        print("  found a new item to snap (%p) priority=%d, type=%s", static_cast<void*>(&item),
              int(item.priority()), typeid(item).name());
        return m_activeItems[client] = candidate;
    }
    return active;
}

hy::Reference<SnapItem> SnapManager::holdActiveItem(const SnapClient* client,
                                                    const hyLinear::Point2& cursor)
{
    const auto entry = m_activeItems.find(client);
    if (entry == m_activeItems.end())
        return nullptr;
    const hy::Reference<SnapItem> active = entry->second;
    if (!active->shouldTear(cursor))
        return active;
    print("Active item (%p) priority=%d is tearing.", static_cast<void*>(active.get()),
          int(active->priority()));
    m_activeItems.erase(client);
    return nullptr;
}

SnapItems SnapManager::candidatesOf(const SnapClient* client) const
{
    // Returned by value, so the loops in snap() and endSnap() walk a copy with its own references,
    // whatever happens to m_clientItems meanwhile.
    const auto entry = m_clientItems.find(client);
    return entry == m_clientItems.end() ? SnapItems() : entry->second;
}

void SnapManager::endSnap(const SnapClient* client)
{
    // The end is told to the client's whole candidate list, not just to the active item.
    for (const auto& item : candidatesOf(client))
        item->endSnap();
    m_activeItems.erase(client);
}

void SnapManager::clearItems()
{
    m_activeItems.clear();
    m_clientItems.clear();
}

void SnapManager::draw()
{
    zoGR::DrawContext context(*drawSystem(), getGraphicsID());
    const SnapItem* const active =
        m_activeItems.empty() ? nullptr : m_activeItems.begin()->second.get();
    for (const auto& [client, candidates] : m_clientItems) {
        for (const auto& item : candidates) {
            // An outranked item cannot be taken, so what it emitted earlier is cleared; a factory
            // may keep the item alive, and its graphics with it. With ObjectCenter (6) active, a
            // Mesh item (2) is cleared, while the active item itself is drawn.
            if (active && item->priority() < active->priority())
                item->drawData()->clear();
            else
                item->draw(context, m_cursor);
        }
    }
}

int SnapManager::getGraphicsID()
{
    if (!m_graphicsID)
        m_graphicsID = drawSystem()->allocateID();
    return *m_graphicsID;
}

bool SnapManager::reject(const hy::Reference<SnapItem>& item, const SnapClient* client)
{
    // One refusal is enough; without filters nothing is rejected.
    return std::any_of(client->filters().begin(), client->filters().end(),
                       [&](const auto& filter) { return filter && !filter->filter(item.get()); });
}

void SnapManager::createSnapItems(const SnapClient* client, const hyLinear::Point2& cursor)
{
    // Emptied before the client is looked up, so a call for an unregistered client leaves no
    // candidates at all.
    m_clientItems.clear();
    const auto config = m_clientConfigs.find(client);
    if (config == m_clientConfigs.end())
        return;
    print("SnapManager::createSnapItems");

    Hits hits;
    hitTest(cursor, config->second, hits);
    SnapItems items;
    addSnapItemsFromHitRecords(hits, items);
    addStaticSnapItems(client, items);
    m_clientItems[client] = std::move(items);
}

void SnapManager::hitTest(const hyLinear::Point2& cursor, const zoGR::HitTestConfig& config,
                          Hits& hits)
{
    zoGR::visibilityTest(*drawSystem(), documentCamera(), cursor, config, hits);
}

void SnapManager::addSnapItems(SnapItemFactory* factory, SnapItems& items)
{
    // The set rules out duplicates within one factory only: two factories that offer the same item
    // add it twice. A null factory adds nothing.
    std::set<hy::Reference<SnapItem>> made;
    if (factory)
        factory->getItems(made);
    items.insert(items.end(), made.begin(), made.end());
}

void SnapManager::addSnapItemsFromHitRecords(const Hits& hits, SnapItems& items)
{
    for (const zoGR::HitRecord& hit : hits) {
        if (ObjectDraw* draw = drawThatWasHit(hit))
            addSnapItems(draw->createSnapItemFactory(hit).get(), items);
    }
}

void SnapManager::addSnapItemsFromFactories(const SnapClient* client, SnapItems& items)
{
    for (const auto& factory : client->factories())
        addSnapItems(factory.get(), items);
}

void SnapManager::addObjectCenterSnapItems(const Hits& hits, SnapItems& items)
{
    // Several hits may belong to one object; the set gives it a single centre item.
    std::set<zoDMD::Object*> objects;
    for (const zoGR::HitRecord& hit : hits) {
        if (const ObjectDraw* draw = drawThatWasHit(hit))
            objects.insert(draw->getObject());
    }
    for (zoDMD::Object* object : objects)
        items.push_back(hy::make<ObjectCenterSnapItem>(object));
}

void SnapManager::addActiveSnapItems(SnapItems& items) const
{
    // A factory that hands out the same items every time may have added the active one already.
    for (const auto& [client, active] : m_activeItems) {
        if (!hy::contains(items, active))
            items.push_back(active);
    }
}

void SnapManager::addStaticSnapItems(const SnapClient* client, SnapItems& items) const
{
    addSnapItemsFromFactories(client, items);
    addActiveSnapItems(items);
    print("  now have %d SnapItems", int(items.size()));
    // Stable, so at equal priority the items of hit objects stay ahead of those from the client's
    // factories, and the active items appended last come after both.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->priority() > b->priority(); });
}

} // namespace zoDMG
