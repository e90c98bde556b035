/*
 * Passes the draw items whose object has anything in the published selection set, whether whole or
 * in part.
 */
#include "Sceneview/Selection/SelectionFilter.h"

#include "Sceneview/Draw/DocumentDraw.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

bool SelectionSetHitFilter::filter(const zoGR::DrawItem& item) const
{
    const auto* set = zoSupport::ci().find<SelectionSet>();
    if (!set || !set->getDraw() || item.drawID != set->getDraw()->getID())
        return false;
    // The cast relies on the draw id check above, which leaves only the document's items.
    const auto [first, last] = set->itemsOf(static_cast<ObjectDraw*>(item.owner)->getObject());
    return first != last;
}

} // namespace zoDMG
