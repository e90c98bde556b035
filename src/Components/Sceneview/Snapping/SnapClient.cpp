/*
 * Registers a client with the published manager for its lifetime, leaves the choice of an item to
 * the manager and asks that item for the result.
 */
#include "Sceneview/Snapping/SnapClient.h"

#include "Sceneview/Snapping/SnapManager.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

namespace {

SnapManager* manager()
{
    return zoSupport::ci().find<SnapManager>();
}

} // namespace

SnapClient::SnapClient(const zoGR::HitTestConfig& config)
{
    manager()->addClient(this, config);
}

SnapClient::~SnapClient()
{
    // A script may hold a client for longer than the view lasts.
    if (manager())
        manager()->removeClient(this);
}

hy::Reference<SnapResult> SnapClient::snap(const hyLinear::Point2& cursor)
{
    // Kept even if the item then yields no result, so getSnapItem() may be set after a null
    // return.
    m_snapItem = manager()->snap(this, cursor);
    return m_snapItem ? m_snapItem->snap(cursor) : nullptr;
}

void SnapClient::endSnap()
{
    m_snapping = false;
    m_snapItem = nullptr;
    manager()->endSnap(this);
}

void SnapClient::popFilter()
{
    if (!m_filters.empty())
        m_filters.pop_back();
}

void SnapClient::removeFactory(const hy::Reference<SnapItemFactory>& factory)
{
    // Takes out one entry only: a factory that was added twice has to be removed twice.
    const auto found = std::find(m_factories.begin(), m_factories.end(), factory);
    if (found != m_factories.end())
        m_factories.erase(found);
}

} // namespace zoDMG
