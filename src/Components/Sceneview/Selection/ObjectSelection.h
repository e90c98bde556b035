// Questions about a selection set: which objects it holds, and how far they extend.
#pragma once

#include "Sceneview/Selection/SelectionSet.h"
#include "Shapes/Boxes.h"

namespace zoDMG {

// The base of readers that need the draws of the selected objects: it brings them up to date.
class SelectionBase {
public:
    explicit SelectionBase(const SelectionSet& set);

protected:
    const SelectionSet& m_set;
};

// Answers come in the set's order. The vectors are appended to.
class ObjectSelection {
public:
    // Reads the published selection set; without one nothing is selected.
    ObjectSelection();
    explicit ObjectSelection(const SelectionSet& set) : m_items(set.items()) {}

    size_t numItems() const { return m_items.size(); }
    // Objects that are selected whole.
    size_t numObjects() const;
    // Objects of which anything is selected.
    size_t numUniqueObjects() const;

    // These three tell of objects that are selected whole; the first is null when there is none.
    zoDMD::Object* firstObject() const;
    void objects(hy::vector<zoDMD::Object*>& out) const;
    void uniqueObjects(hy::vector<zoDMD::Object*>& out) const { objects(out); }

    // Each object once.
    void subObjectOwners(hy::vector<zoDMD::Object*>& out) const;
    void subObjects(zoDMD::Object* owner, hy::vector<zoDMD::SubObject>& out) const;

private:
    const SelectionSet::Items& m_items;
};

// In world space; empty for an empty set.
hyLinear::Range3d getBoundingBox(const SelectionSet& set);
// Along the object's own axes for a single item, else along the world's.
hyGeom::OrientedBox getOrientedBox(const SelectionSet& set);

} // namespace zoDMG
