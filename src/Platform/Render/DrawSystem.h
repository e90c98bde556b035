// Keeps the items that have been emitted and the graph that renders them. The host publishes one
// as a service. Only draw() and the device context need OpenGL: the same 2.1 compatibility context
// must be current for them, and when a system that has drawn is destroyed.
#pragma once

#include "Render/Device/FBOInfo.h"
#include "Render/Items/Draw.h"
#include "Render/Items/ItemStore.h"

namespace hyRen {
class DeviceContext;
}

namespace zoGR {

class Database;
class DataNodeStateInfo;
class Graph;
class RenderTargetNode;

class DrawSystem {
public:
    DrawSystem();
    ~DrawSystem();

    // Ids tell the document's items from those of tools. None is given out twice.
    int allocateID() { return m_nextID++; }
    // Removes the items that were emitted under the id.
    void freeID(int id);
    std::unique_ptr<DrawData> getDrawData(const void* source);

    ItemStore& store() { return *m_store; }
    const std::list<DrawItem>& items() const { return m_store->items(); }

    Graph& getGraph() { return *m_graph; }
    // Adds a target without passes to the graph, and gives the list of its states.
    hy::Reference<DataNodeStateInfo> createRenderTarget(std::string name);
    // Not owned; null when there is none.
    Database* getActiveDatabase() const { return m_activeDatabase; }
    void setActiveDatabase(Database* database) { m_activeDatabase = database; }

    static hyRen::FBOKey createFBOKey(const hyRen::FBOInfo& info);
    hyRen::DeviceContext& getRenDeviceContext() { return *m_device; }

    // Runs the target's passes: into its frame buffer, or else into the frame buffer and viewport
    // that are bound. Leaves the state of OpenGL as it was found.
    void draw(RenderTargetNode& target);

private:
    hy::Reference<ItemStore> m_store;
    std::unique_ptr<hyRen::DeviceContext> m_device;
    std::unique_ptr<Graph> m_graph;
    Database* m_activeDatabase = nullptr;
    int m_nextID = 0;
};

} // namespace zoGR
