// Numbers that are joined into sets pair by pair (union-find).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace zoWFT {

class DisjointSets {
public:
    explicit DisjointSets(size_t count) : m_parents(count)
    {
        std::iota(m_parents.begin(), m_parents.end(), 0);
    }

    // The lowest member of the item's set.
    uint32_t find(uint32_t item)
    {
        while (m_parents[item] != item) {
            m_parents[item] = m_parents[m_parents[item]];
            item = m_parents[item];
        }
        return item;
    }

    void join(uint32_t a, uint32_t b)
    {
        const auto [low, high] = std::minmax({find(a), find(b)});
        m_parents[high] = low;
    }

private:
    std::vector<uint32_t> m_parents;
};

} // namespace zoWFT
