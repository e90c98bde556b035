// A read-only view of the toolpaths of a group, a region, a list or a single path, so that a
// function takes any of them without a copy. For parameters only: it owns nothing.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"

namespace zoTLP {

class ToolpathSpan {
public:
    ToolpathSpan() = default;
    ToolpathSpan(const Toolpath& toolpath) : m_first(&toolpath), m_size(1) {}
    ToolpathSpan(const std::vector<Toolpath>& list, std::int32_t layer = -1)
        : m_first(list.data()), m_size(list.size()), m_layer(layer)
    {}
    ToolpathSpan(const ToolpathGroup& group) : ToolpathSpan(group.toolpaths, group.layer) {}
    ToolpathSpan(const Region& region) : ToolpathSpan(region.toolpaths, region.layer) {}

    std::int32_t layer() const { return m_layer; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Toolpath* begin() const { return m_first; }
    const Toolpath* end() const { return m_first + m_size; }
    const Toolpath& operator[](std::size_t i) const { return m_first[i]; }

private:
    const Toolpath* m_first = nullptr;
    std::size_t m_size = 0;
    std::int32_t m_layer = -1;
};

} // namespace zoTLP
