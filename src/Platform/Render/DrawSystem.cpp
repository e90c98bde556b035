/*
 * Brings the item store, the device and the render graph together for each frame. Emitted items
 * wait in the store until draw() has cleared out unused meshes and device resources and evaluates
 * the graph, whose passes then read them.
 */
#include "Render/DrawSystem.h"

#include "Render/Device/DeviceContext.h"
#include "Render/Device/SavedState.h"
#include "Render/Graph/Nodes.h"

namespace zoGR {

DrawSystem::DrawSystem()
    : m_store(hy::make<ItemStore>()), m_device(std::make_unique<hyRen::DeviceContext>()),
      m_graph(std::make_unique<Graph>())
{}

DrawSystem::~DrawSystem() = default;

void DrawSystem::freeID(int id)
{
    m_store->removeID(id);
}

std::unique_ptr<DrawData> DrawSystem::getDrawData(const void* source)
{
    return std::make_unique<DrawData>(m_store, source);
}

hy::Reference<DataNodeStateInfo> DrawSystem::createRenderTarget(std::string name)
{
    return GraphEditor(*m_graph).add<RenderTargetNode>(std::move(name)).stateInfo();
}

hyRen::FBOKey DrawSystem::createFBOKey(const hyRen::FBOInfo& info)
{
    return hy::make<hyRen::FBOKeyData>(info);
}

void DrawSystem::draw(RenderTargetNode& target)
{
    m_store->forgetUnusedMeshes();
    m_device->releaseUnused();

    // Must come before the first change to OpenGL. Its destructor then runs on both ways out, the
    // early return for an incomplete frame buffer included.
    const hyRen::SavedState hostState;
    hyRen::DeviceContext::resetState();
    if (target.getFBO()) {
        hyRen::FrameBuffer& frameBuffer = m_device->frameBuffer(target.getFBO());
        if (!frameBuffer.isComplete())
            return;
        frameBuffer.bind();
    }
    // Evaluation follows edges backwards, so it starts at the newest state; from the first one it
    // would reach none of the appended passes.
    Graph::evaluate(target.lastState(), *m_device);
}

} // namespace zoGR
