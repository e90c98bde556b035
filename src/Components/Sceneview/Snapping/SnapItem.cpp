/*
 * Gets an item its draw data from the published draw system and marks each result with the item
 * that made it.
 */
#include "Sceneview/Snapping/SnapItem.h"

#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

SnapItem::SnapItem(SnapPriority priority)
    : m_priority(priority), m_drawData(zoSupport::ci().find<zoGR::DrawSystem>()->getDrawData(this))
{}

hy::Reference<SnapResult> SnapItem::snap(const hyLinear::Point2& cursor) const
{
    hy::Reference<SnapResult> result = onSnap(cursor);
    if (result)
        result->setCreator(this);
    return result;
}

} // namespace zoDMG
