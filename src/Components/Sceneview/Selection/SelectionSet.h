// An ordered set of selected items. Edits are batched under a lock count, and listeners hear of
// them once, at the last unlock. The host publishes the document's selection as a service, after
// the document draw.
#pragma once

#include "Keel/Containers.h"
#include "Keel/Signal.h"
#include "Reflection/Declare.h"
#include "Sceneview/Selection/SelectionItem.h"

namespace zoDMG {

class DocumentDraw;

class SelectionSet {
public:
    using Items = hy::set<SelectionItem>;
    using iterator = Items::const_iterator;

    SelectionSet();
    // A copy has the items, but no listeners, lock or pending changes.
    SelectionSet(const SelectionSet& other) : m_items(other.m_items), m_draw(other.m_draw) {}
    SelectionSet& operator=(const SelectionSet&) = delete;
    virtual ~SelectionSet() = default;

    // Locks nest. They batch notifications and have nothing to do with threads.
    void lock() { ++m_lockCount; }
    void unlock();

    // These lock the set themselves. All but clear() notify even when nothing has changed.
    void clear();
    void add(const SelectionSet& other);
    void remove(const SelectionSet& other);
    void toggle(const SelectionSet& other);
    void assign(const SelectionSet& other);
    void swap(SelectionSet& other);

    // For these the caller holds the lock, usually through a selector.
    void lockedClear();
    void insert(SelectionItem item);
    iterator erase(iterator position);
    void eraseAll(zoDMD::Object* object);

    bool empty() const { return m_items.empty(); }
    const Items& items() const { return m_items; }
    iterator begin() const { return m_items.begin(); }
    iterator end() const { return m_items.end(); }
    iterator find(const SelectionItem& item) const { return m_items.find(item); }
    // The bounds of the object's items, the whole-object item first.
    std::pair<iterator, iterator> itemsOf(zoDMD::Object* object) const;

    // The document draw that was published when the set was made, or null.
    DocumentDraw* getDraw() const { return m_draw; }

    bool equivalent(const SelectionSet& other) const { return m_items == other.m_items; }
    bool intersects(const SelectionSet& other) const;
    // False for an empty set.
    bool contains(const SelectionSet& other) const;

    // These add their result to what `out` holds.
    static void setIntersection(const Items& a, const Items& b, Items& out);
    static void setUnion(const Items& a, const Items& b, Items& out);
    static void setDifference(const Items& a, const Items& b, Items& out);
    static void setSymmetricDifference(const Items& a, const Items& b, Items& out);

    // Sent in this order. Scripts listen to the second, so native listeners come before them.
    hyRTB::SignalArg<SelectionSet*> sigModified;
    hyRTB::SignalArg<SelectionSet*> sigModified2;
    // Carries every item whose membership may have changed.
    hyRTB::SignalArg<const Items&> sigItemsModified;

private:
    // Records the change and takes the items.
    void replaceItems(Items items);

    Items m_items;
    Items m_changedItems;
    DocumentDraw* m_draw;
    int m_lockCount = 0;
    bool m_modified = false;
};

} // namespace zoDMG

ZO_REFLECT_CLASS(zoDMG::SelectionSet, Unmanaged);
