// Numbers grouped by a small integer key, in two flat arrays: a counting sort.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace zoWFT {

class Buckets {
public:
    // `forEachItem(add)` must call `add(key, item)` for every item, and is run twice. Within a
    // bucket the items keep their order.
    template <class ForEachItem>
    Buckets(size_t keyCount, ForEachItem forEachItem) : m_starts(keyCount + 2)
    {
        // Counted two places on, so that filling leaves each start where it belongs.
        forEachItem([&](size_t key, uint32_t) { ++m_starts[key + 2]; });
        std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
        m_items.resize(m_starts.back());
        forEachItem([&](size_t key, uint32_t item) { m_items[m_starts[key + 1]++] = item; });
    }

    const uint32_t* begin(size_t key) const { return m_items.data() + m_starts[key]; }
    const uint32_t* end(size_t key) const { return begin(key + 1); }
    size_t size(size_t key) const { return m_starts[key + 1] - m_starts[key]; }

private:
    std::vector<size_t> m_starts;
    std::vector<uint32_t> m_items;
};

} // namespace zoWFT
