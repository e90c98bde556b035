/*
 * Tracks a value, a caption and a cancel flag, and tells listeners of changes. Nested phases are
 * tied by three signal connections: value and caption travel from child to parent, while a cancel
 * check climbs to the parent and brings its answer back.
 */
#include "Keel/Progress.h"

#include <algorithm>

namespace hyUtil {

void Progress::set(double value)
{
    // NaN fails the comparison and becomes 0.
    m_value = value > 0 ? std::min(value, 1.0) : 0.0;
    m_sigUpdate.send(*this);
}

void Progress::setCaption(std::string caption)
{
    m_caption = std::move(caption);
    m_sigCaption.send(*this);
}

bool Progress::cancelled()
{
    if (!m_cancelled)
        m_sigCheckCancel.send(*this);
    return m_cancelled;
}

void Progress::subPhase(double fraction, Progress& child)
{
    // A progress that already reports, however indirectly, to the child would report for ever.
    if (reportsTo(child))
        return;
    child.detach();
    child.m_parent = this;
    // The start is fixed when the tie is made, so repeated reports do not add up: start 0.2,
    // fraction 0.5 and child 0.4 give 0.4.
    const auto update = [this, start = m_value, fraction](Progress& phase) {
        set(start + fraction * phase.get());
    };
    const auto caption = [this](Progress& phase) { setCaption(phase.getCaption()); };
    const auto checkCancel = [this](Progress& phase) {
        if (cancelled())
            phase.cancel();
    };
    child.m_parentConnections = {child.m_sigUpdate.addCallback(m_childListener, update),
                                 child.m_sigCaption.addCallback(m_childListener, caption),
                                 child.m_sigCheckCancel.addCallback(m_childListener, checkCancel)};
}

void Progress::detach()
{
    for (hyRTB::Connection& connection : std::exchange(m_parentConnections, {}))
        connection.disconnect();
}

bool Progress::reportsTo(const Progress& other) const
{
    // The three connections are cut together, so the first tells whether `m_parent` may still be
    // followed.
    const bool hasParent = !m_parentConnections.empty() && m_parentConnections[0].isConnected();
    return this == &other || (hasParent && m_parent->reportsTo(other));
}

} // namespace hyUtil
