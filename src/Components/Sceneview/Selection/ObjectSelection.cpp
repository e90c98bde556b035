/*
 * Answers questions about a selection set by walking its items in order, without a copy of them.
 * An item is either a whole object or a part of one, and the counts and lists differ in which kind
 * they take. Owners are made unique by comparing neighbors, which relies on the items of one
 * object standing together. The box functions read the bounding box attribute of each item's
 * object.
 */
#include "Sceneview/Selection/ObjectSelection.h"

#include "Scene/Attributes/BoundingBox.h"
#include "Sceneview/Draw/DocumentDraw.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

namespace {

const SelectionSet::Items& publishedItems()
{
    // Static because ObjectSelection keeps a reference to the items, which must outlive this call.
    static const SelectionSet::Items none;
    const auto* set = zoSupport::ci().find<SelectionSet>();
    return set ? set->items() : none;
}

bool isWhole(const SelectionItem& item)
{
    return !item.isSubItem();
}

} // namespace

SelectionBase::SelectionBase(const SelectionSet& set) : m_set(set)
{
    // A set without a draw is left as it is.
    if (DocumentDraw* draw = set.getDraw())
        draw->update();
}

ObjectSelection::ObjectSelection() : m_items(publishedItems()) {}

size_t ObjectSelection::numObjects() const
{
    return std::count_if(m_items.begin(), m_items.end(), isWhole);
}

size_t ObjectSelection::numUniqueObjects() const
{
    size_t count = 0;
    const zoDMD::Object* previous = nullptr;
    for (const SelectionItem& item : m_items)
        count += std::exchange(previous, item.object) != item.object;
    return count;
}

zoDMD::Object* ObjectSelection::firstObject() const
{
    const auto first = std::find_if(m_items.begin(), m_items.end(), isWhole);
    return first == m_items.end() ? nullptr : first->object;
}

void ObjectSelection::objects(hy::vector<zoDMD::Object*>& out) const
{
    for (const SelectionItem& item : m_items) {
        if (isWhole(item))
            out.push_back(item.object);
    }
}

void ObjectSelection::subObjectOwners(hy::vector<zoDMD::Object*>& out) const
{
    const zoDMD::Object* previous = nullptr;
    for (const SelectionItem& item : m_items) {
        // Whole items are passed over before the exchange, so they do not disturb the comparison:
        // A, two parts of A, then a part of B gives A and B.
        if (item.isSubItem() && std::exchange(previous, item.object) != item.object)
            out.push_back(item.object);
    }
}

void ObjectSelection::subObjects(zoDMD::Object* owner, hy::vector<zoDMD::SubObject>& out) const
{
    for (const SelectionItem& item : m_items) {
        if (item.isSubItem() && item.object == owner)
            out.push_back(item.subObject);
    }
}

hyLinear::Range3d getBoundingBox(const SelectionSet& set)
{
    hyLinear::Range3d bounds;
    for (const SelectionItem& item : set) {
        // An object without a bounding box adds nothing to the result.
        if (const auto* box = item.object->find<zoDMD::BoundingBox>())
            bounds.include(box->getWorldSpace(item.subObject));
    }
    return bounds;
}

hyGeom::OrientedBox getOrientedBox(const SelectionSet& set)
{
    if (set.items().size() == 1) {
        const SelectionItem& item = *set.begin();
        // A single object without this attribute falls through to the world-aligned box, which is
        // then built from an empty range.
        if (const auto* box = item.object->find<zoDMD::BoundingBox>())
            return box->getOrientedWorldSpace(item.subObject);
    }
    return hyGeom::OrientedBox(getBoundingBox(set));
}

} // namespace zoDMG
