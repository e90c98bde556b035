/*
 * Edits which meshes, and which parts of them, a selection set holds. The ids of a mesh's selected
 * parts live in one shared zoWFT::Selection; the add and remove methods insert its item, so that
 * the set records a change, and then edit the ids in place. findSelection looks for that shared
 * object among the mesh's items, while a mesh counts as selected whole when its whole-object item
 * is present.
 */
#include "Sceneview/Selection/WFTMeshSelector.h"

#include "Scene/ObjectIterator.h"

namespace zoDMG {

namespace {

template <class ID>
void append(std::vector<ID>& ids, const std::vector<ID>& added)
{
    ids.insert(ids.end(), added.begin(), added.end());
}

// Each of `removed` cancels the first equal id that is left.
template <class ID>
void removeOnce(std::vector<ID>& ids, const std::vector<ID>& removed)
{
    // A multiset keeps count of equal ids: taking {5} from 5, 7, 5 leaves 7, 5. Ids to remove that
    // have no match are ignored.
    std::multiset<ID> pending(removed.begin(), removed.end());
    std::vector<ID> kept;
    for (const ID& id : ids) {
        if (const auto match = pending.find(id); match != pending.end())
            pending.erase(match);
        else
            kept.push_back(id);
    }
    ids = std::move(kept);
}

} // namespace

void WFTMeshSelector::addObject(zoDMD::WFTMesh* mesh)
{
    // Skipped when the item is there, because another insert would report a change that did not
    // happen.
    if (!isSelectedWhole(*mesh))
        insert(SelectionItem(mesh->owner()));
}

bool WFTMeshSelector::removeObject(zoDMD::WFTMesh* mesh)
{
    eraseAll(mesh->owner());
    return true;
}

void WFTMeshSelector::toggleObject(zoDMD::WFTMesh* mesh)
{
    // A mesh with only parts selected does not count as whole, so toggling it adds the
    // whole-object item and keeps the parts.
    if (isSelectedWhole(*mesh))
        removeObject(mesh);
    else
        addObject(mesh);
}

void WFTMeshSelector::addSelection(zoDMD::WFTMesh* mesh,
                                   const hy::Reference<zoWFT::Selection>& selection)
{
    // A copy, since the caller may pass the live selection.
    const zoWFT::Selection added = *selection;
    const auto target = getSelection(mesh);
    // Inserting an item that is there already still reports it as changed.
    insert(SelectionItem(mesh->selectionAsSubObject(target)));
    append(target->vertices(), added.vertices());
    append(target->edges(), added.edges());
    append(target->faces(), added.faces());
}

void WFTMeshSelector::removeSelection(zoDMD::WFTMesh* mesh,
                                      const hy::Reference<zoWFT::Selection>& selection)
{
    const auto target = findSelection(*mesh);
    if (!target)
        return;
    // The ids are edited through the shared selection, which the set cannot notice, so this insert
    // is what marks the item as changed.
    insert(SelectionItem(mesh->selectionAsSubObject(target)));
    removeOnce(target->vertices(), selection->vertices());
    removeOnce(target->edges(), selection->edges());
    removeOnce(target->faces(), selection->faces());
}

hy::Reference<zoWFT::Selection> WFTMeshSelector::getSelection(zoDMD::WFTMesh* mesh) const
{
    const auto selection = findSelection(*mesh);
    return selection ? selection : hy::make<zoWFT::Selection>();
}

void WFTMeshSelector::clearSelection(zoDMD::WFTMesh* mesh)
{
    // Erasing returns the following position, so the loop advances in both cases.
    for (auto [item, last] = m_set.itemsOf(mesh->owner()); item != last;)
        item = item->isSubItem() ? erase(item) : std::next(item);
}

void WFTMeshSelector::selectAll()
{
    clear();
    for (zoDMD::Object* object : zoDMD::ObjectIterator()) {
        if (auto* mesh = object->find<zoDMD::WFTMesh>())
            addObject(mesh);
    }
}

// Hides the base class's clear(), which is not virtual and empties the whole set.
void WFTMeshSelector::clear()
{
    for (zoDMD::Object* object : zoDMD::ObjectIterator()) {
        if (object->find<zoDMD::WFTMesh>())
            eraseAll(object);
    }
}

bool WFTMeshSelector::isSelectedWhole(const zoDMD::WFTMesh& mesh) const
{
    return find(SelectionItem(mesh.owner())) != end();
}

hy::Reference<zoWFT::Selection> WFTMeshSelector::findSelection(const zoDMD::WFTMesh& mesh) const
{
    for (auto [item, last] = m_set.itemsOf(mesh.owner()); item != last; ++item) {
        if (auto selection = mesh.asSelection(item->subObject))
            return selection;
    }
    return nullptr;
}

} // namespace zoDMG
