/*
 * Follows a group of intervals through the manager's signals. Creation and destruction keep the
 * set current, the update signal detects the end, and the execute signal drives each frame before
 * it. The set holds bare pointers, so the destruction callback stays connected even after stop().
 */
#include "Sceneview/Animation/AttributeWatcher.h"

#include "Sceneview/Animation/Interval.h"
#include "Sceneview/Animation/Manager.h"
#include "Sceneview/Animation/Trace.h"

namespace zoANM {

AttributeWatcher::AttributeWatcher(Manager& manager) : m_manager(manager)
{
    manager.sigIntervalDestroyed.addCallback(
        m_client, [this](Interval* interval) { onIntervalDestroyed(interval); });
}

// May be called repeatedly: the connection checks keep a handler from being added twice, and a
// watcher whose animation has ended listens to frames again.
void AttributeWatcher::start(bool clear)
{
    if (!m_updated.isConnected())
        m_updated = m_manager.sigPreUpdate.addCallback(m_client, [this] { onMgrUpdated(); });
    if (!m_executed.isConnected())
        m_executed = m_manager.sigPreExecute.addCallback(m_client, [this] { onMgrExecuted(); });
    if (clear)
        m_intervals.clear();
    if (!m_created.isConnected())
        m_created = m_manager.sigIntervalCreated.addCallback(
            m_client, [this](Interval* interval) { onIntervalCreated(interval); });
}

void AttributeWatcher::clear()
{
    start(true);
    stop();
}

void AttributeWatcher::onIntervalCreated(Interval* interval)
{
    trace(__func__)("Anim watcher: ival created.");
    m_intervals.insert(interval);
}

void AttributeWatcher::onIntervalDestroyed(Interval* interval)
{
    if (m_intervals.erase(interval) > 0)
        trace(__func__)("Anim watcher: ival destroyed.");
}

void AttributeWatcher::onMgrUpdated()
{
    // A watcher with no intervals keeps waiting and does not report an end.
    if (m_intervals.empty() || anyDynamic(m_intervals))
        return;
    trace(__func__)("Anim watcher: all %d ival's expired.", int(m_intervals.size()));
    // Disconnected before the signal is sent, so that a handler can call start() again without
    // having its new connections undone.
    m_updated.disconnect();
    m_executed.disconnect();
    // What the handlers change still has to be shown.
    m_manager.needsUpdate();
    // A handler may release the last outside reference while the signal is still being sent.
    const hy::Reference<AttributeWatcher> keepAlive(this);
    m_onAnimationEnded.send(this);
}

void AttributeWatcher::onMgrExecuted()
{
    if (m_intervals.empty())
        return;
    const hy::Reference<AttributeWatcher> keepAlive(this);
    m_onAnimate.send(this);
}

} // namespace zoANM
