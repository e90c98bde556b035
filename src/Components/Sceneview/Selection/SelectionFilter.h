// What narrows or reshapes the candidates under the pointer, and a hit filter for what is selected.
#pragma once

#include "Render/Picking/HitFilter.h"
#include "Sceneview/Selection/SelectionSet.h"

namespace zoDMG {

class SelectionFilter : public hy::ReferenceCount {
public:
    void operator()(SelectionSet& set) const { filter(set); }

    // Prunes the set in place.
    virtual void filter(SelectionSet& set) const = 0;
};

// Strikes out the items that a set held when the filter was made.
class ObjectFilter : public SelectionFilter {
public:
    explicit ObjectFilter(const SelectionSet& excluded) : m_excluded(excluded) {}

    void filter(SelectionSet& set) const override { set.remove(m_excluded); }

private:
    SelectionSet m_excluded;
};

// Turns one item into the items that should be offered in its place.
class SelectionRule : public hy::ReferenceCount {
public:
    virtual bool appliesTo(const SelectionItem& item) const = 0;
    virtual bool isApplicable(const SelectionSet&) { return false; }
    // `result` is empty at the call.
    virtual void applyTo(const SelectionItem& item, SelectionSet& result) = 0;
};

// Passes the draw items of objects of which the published selection set holds anything.
class SelectionSetHitFilter : public zoGR::HitFilter {
public:
    bool filter(const zoGR::DrawItem& item) const override;
};

} // namespace zoDMG
