/*
 * Intersects the world-space ray through a pixel with the stored line, and keeps that line under
 * the transaction so that it can be restored.
 */
#include "Sceneview/Projectors/LineProjector.h"

#include "Keel/Linear/Queries.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Transaction/LinearMembers.h"
#include "Transaction/Serializer.h"

namespace zoDMG {

void LineProjector::setLine(const hyLinear::Line& line)
{
    // Comes before the assignment, while the old line is still there to be recorded.
    txnWillChange();
    m_line = line;
}

hyLinear::Point LineProjector::doProject(const hyLinear::Point2& screen) const
{
    bool parallel = false;
    return intersect(getWorldSpaceRay(screen), m_line, parallel);
}

void LineProjector::onTransact(zoTXN::Serializer& serializer)
{
    serializer.beginScope(this, nullptr);
    Projector::onTransact(serializer);
    serializer.member(m_line);
    serializer.endScope(this);
}

} // namespace zoDMG
