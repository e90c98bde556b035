/*
 * Holds the members that need SnapItem or SnapResultDraw complete, as the header only declares
 * them ahead of the class; without a creator, the document item is empty.
 */
#include "Sceneview/Snapping/SnapResult.h"

#include "Sceneview/Snapping/SnapItem.h"

namespace zoDMG {

SnapResult::SnapResult() = default;

SnapResult::~SnapResult() = default;

void SnapResult::setCreator(hy::Reference<const SnapItem> creator)
{
    m_creator = std::move(creator);
}

SelectionItem SnapResult::datamodelCreator() const
{
    return m_creator ? m_creator->creator() : SelectionItem();
}

void SnapResult::setDraw(std::unique_ptr<SnapResultDraw> draw)
{
    m_draw = std::move(draw);
}

} // namespace zoDMG
