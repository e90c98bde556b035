// Filters that choose the items a hit test considers.
#pragma once

#include "Render/Items/DrawItem.h"

#include <algorithm>

namespace zoGR {

class HitFilter : public hy::ReferenceCount {
public:
    virtual bool filter(const DrawItem& item) const = 0;
};

// Passes what all of its filters pass. A null filter passes everything.
class ComposingHitFilter : public HitFilter {
public:
    void add(hy::Reference<HitFilter> filter) { m_filters.push_back(std::move(filter)); }

    // The entry that was added last, if the filter is there more than once.
    void remove(const hy::Reference<HitFilter>& filter)
    {
        const auto found = std::find(m_filters.rbegin(), m_filters.rend(), filter);
        if (found != m_filters.rend())
            m_filters.erase(std::next(found).base());
    }

    bool filter(const DrawItem& item) const override
    {
        return std::all_of(m_filters.begin(), m_filters.end(),
                           [&](const auto& each) { return !each || each->filter(item); });
    }

private:
    std::vector<hy::Reference<HitFilter>> m_filters;
};

// Passes the items of one draw id.
class DrawItemPropertyHitFilter : public HitFilter {
public:
    void setDrawID(int drawID) { m_drawID = drawID; }
    bool filter(const DrawItem& item) const override { return item.drawID == m_drawID; }

private:
    int m_drawID = -1;
};

} // namespace zoGR
