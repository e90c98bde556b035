// Decides what the cursor of each snap client snaps to. A client has one active item, which stays
// until the cursor tears away from it or a candidate of at least its priority should snap. The host
// publishes the manager as a service and calls draw() with the scene.
#pragma once

#include "Sceneview/Snapping/SnapClient.h"

namespace zoDMG {

class SnapManager {
public:
    using Hits = hy::vector<zoGR::HitRecord>;

    SnapManager() = default;
    SnapManager(const SnapManager&) = delete;
    SnapManager& operator=(const SnapManager&) = delete;
    virtual ~SnapManager();

    bool enabled() const { return !m_clientConfigs.empty(); }
    void addClient(const SnapClient* client, const zoGR::HitTestConfig& config)
    {
        m_clientConfigs[client] = config;
    }
    void removeClient(const SnapClient* client);

    // The client's active item for this cursor, or null.
    hy::Reference<SnapItem> snap(const SnapClient* client, const hyLinear::Point2& cursor);
    // Drops the active item. The candidates stay on show until the next snap or clearItems().
    void endSnap(const SnapClient* client);
    void clearItems();

    // Shows the candidates that could replace the active item.
    void draw();
    // The draw id of the snap graphics.
    int getGraphicsID();

    // Whether one of the client's filters refuses the item.
    static bool reject(const hy::Reference<SnapItem>& item, const SnapClient* client);

    // Gathers the client's candidates, in place of those of all clients.
    void createSnapItems(const SnapClient* client, const hyLinear::Point2& cursor);
    static void hitTest(const hyLinear::Point2& cursor, const zoGR::HitTestConfig& config,
                        Hits& hits);

    // These append. Hits on anything but the document offer nothing.
    static void addSnapItems(SnapItemFactory* factory, SnapItems& items);
    static void addSnapItemsFromHitRecords(const Hits& hits, SnapItems& items);
    static void addSnapItemsFromFactories(const SnapClient* client, SnapItems& items);
    // Not part of a snap: for a host that wants centres on offer.
    static void addObjectCenterSnapItems(const Hits& hits, SnapItems& items);
    // Of every client.
    void addActiveSnapItems(SnapItems& items) const;
    // The client's own and the active items; then orders all by priority, the highest first.
    void addStaticSnapItems(const SnapClient* client, SnapItems& items) const;

private:
    // The active item, unless the cursor tears it off.
    hy::Reference<SnapItem> holdActiveItem(const SnapClient* client,
                                           const hyLinear::Point2& cursor);
    SnapItems candidatesOf(const SnapClient* client) const;

    std::optional<int> m_graphicsID;
    std::map<const SnapClient*, zoGR::HitTestConfig> m_clientConfigs;
    std::map<const SnapClient*, hy::Reference<SnapItem>> m_activeItems;
    std::map<const SnapClient*, SnapItems> m_clientItems;
    hyLinear::Point2 m_cursor;
};

} // namespace zoDMG
