/*
 * Keeps the ordered items of a selection and tells listeners of edits in batches. The whole-set
 * operations build a new item set and hand it to replaceItems, while insert and erase change
 * single items; both ways record the affected items and raise the modified flag. The unlock that
 * brings the lock count back to zero sends what was recorded. Merges and range lookups rely on the
 * order that SelectionItem::compare defines.
 */
#include "Sceneview/Selection/SelectionSet.h"

#include "Sceneview/Draw/DocumentDraw.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

SelectionSet::SelectionSet() : m_draw(zoSupport::ci().find<DocumentDraw>()) {}

void SelectionSet::unlock()
{
    if (--m_lockCount != 0 || !m_modified)
        return;
    // Lowered before sending, so that a listener which locks and unlocks without an edit does not
    // set off another round.
    m_modified = false;
    // Taken first: a listener may edit the set, which starts a record of its own.
    const Items changed = std::exchange(m_changedItems, {});
    sigModified.send(this);
    sigModified2.send(this);
    sigItemsModified.send(changed);
}

void SelectionSet::clear()
{
    lock();
    lockedClear();
    unlock();
}

void SelectionSet::add(const SelectionSet& other)
{
    lock();
    Items result;
    setUnion(m_items, other.m_items, result);
    replaceItems(std::move(result));
    unlock();
}

void SelectionSet::remove(const SelectionSet& other)
{
    lock();
    Items result;
    setDifference(m_items, other.m_items, result);
    replaceItems(std::move(result));
    unlock();
}

void SelectionSet::toggle(const SelectionSet& other)
{
    lock();
    Items result;
    setSymmetricDifference(m_items, other.m_items, result);
    replaceItems(std::move(result));
    unlock();
}

void SelectionSet::assign(const SelectionSet& other)
{
    lock();
    replaceItems(other.m_items);
    m_draw = other.m_draw;
    unlock();
}

void SelectionSet::swap(SelectionSet& other)
{
    lock();
    other.lock();
    // Copied, not moved: replaceItems still compares against m_items to find what has changed.
    Items mine = m_items;
    replaceItems(other.m_items);
    other.replaceItems(std::move(mine));
    std::swap(m_draw, other.m_draw);
    unlock();
    other.unlock();
}

void SelectionSet::lockedClear()
{
    // Replacing nothing with nothing would still raise the modified flag, so an empty set is left
    // alone.
    if (!empty())
        replaceItems({});
}

void SelectionSet::insert(SelectionItem item)
{
    m_items.insert(item);
    m_changedItems.insert(std::move(item));
    m_modified = true;
}

SelectionSet::iterator SelectionSet::erase(iterator position)
{
    // Recorded first, because the position no longer refers to an item after the erase.
    m_changedItems.insert(*position);
    m_modified = true;
    return m_items.erase(position);
}

void SelectionSet::eraseAll(zoDMD::Object* object)
{
    for (auto [item, last] = itemsOf(object); item != last;)
        item = erase(item);
}

void SelectionSet::replaceItems(Items items)
{
    // Adds the items found on one side only: going from {A, B} to {B, C} records A and C. This
    // must come before m_items is overwritten.
    setSymmetricDifference(m_items, items, m_changedItems);
    m_items = std::move(items);
    m_modified = true;
}

std::pair<SelectionSet::iterator, SelectionSet::iterator>
SelectionSet::itemsOf(zoDMD::Object* object) const
{
    // The whole-object item sorts before the parts, so this finds the start of the object's range
    // even when only parts are selected.
    const iterator first = m_items.lower_bound(SelectionItem(object));
    return {first,
            std::find_if(first, end(), [&](const auto& item) { return item.object != object; })};
}

bool SelectionSet::intersects(const SelectionSet& other) const
{
    return std::any_of(other.begin(), other.end(),
                       [&](const auto& item) { return find(item) != end(); });
}

bool SelectionSet::contains(const SelectionSet& other) const
{
    return !other.empty() && std::includes(begin(), end(), other.begin(), other.end());
}

void SelectionSet::setIntersection(const Items& a, const Items& b, Items& out)
{
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
}

void SelectionSet::setUnion(const Items& a, const Items& b, Items& out)
{
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
}

void SelectionSet::setDifference(const Items& a, const Items& b, Items& out)
{
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
}

void SelectionSet::setSymmetricDifference(const Items& a, const Items& b, Items& out)
{
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                  std::inserter(out, out.end()));
}

} // namespace zoDMG
