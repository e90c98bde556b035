// Selectors edit a selection set. Each holds the set's lock while it lives, so that all its edits
// reach the listeners as one change, when it is destroyed.
#pragma once

#include "Render/Picking/VisibilityTest.h"
#include "Sceneview/Selection/SelectionSet.h"

namespace zoDMG {

class ObjectDraw;

class SelectorBase {
public:
    using iterator = SelectionSet::iterator;

    explicit SelectorBase(SelectionSet& set);
    SelectorBase(const SelectorBase&) = delete;
    SelectorBase& operator=(const SelectorBase&) = delete;
    virtual ~SelectorBase() { m_set.unlock(); }

    iterator begin() const { return m_set.begin(); }
    iterator end() const { return m_set.end(); }
    iterator find(const SelectionItem& item) const { return m_set.find(item); }

    void insert(SelectionItem item) { m_set.insert(std::move(item)); }
    iterator erase(iterator position) { return m_set.erase(position); }
    void eraseAll(zoDMD::Object* object) { m_set.eraseAll(object); }
    void clear() { m_set.lockedClear(); }

protected:
    // Works on the published selection set, which must exist.
    SelectorBase();

    SelectionSet& m_set;
};

class ObjectSelector : public SelectorBase {
public:
    ObjectSelector() = default;
    explicit ObjectSelector(SelectionSet& set) : SelectorBase(set) {}

    void add(zoDMD::Object* object) { insert(SelectionItem(object)); }
    void add(const hy::vector<zoDMD::Object*>& objects);
    void add(zoDMD::SubObject part) { insert(SelectionItem(std::move(part))); }
};

// Selects what a hit test has found. Hits on anything but the document are skipped.
class RawSelector : public SelectorBase {
public:
    explicit RawSelector(SelectionSet& set) : SelectorBase(set) {}

    void add(const hy::vector<zoGR::HitRecord>& hits);
    // Takes out whole objects, also for a hit on a part.
    void remove(const hy::vector<zoGR::HitRecord>& hits);
    void set(const hy::vector<zoGR::HitRecord>& hits);
};

// The draw that was hit. Null for an item that is not of this document draw, such as a tool's
// handle, whose owner may be anything.
ObjectDraw* objectDrawOf(const zoGR::HitRecord& hit, const DocumentDraw* documentDraw);

} // namespace zoDMG
