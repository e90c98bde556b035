// Numbers grouped by a small integer key, in two flat arrays: a counting sort.
#pragma once

#include "Keel/Thread/ThreadPool.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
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

    // The same, with the items in runs that are counted and placed side by side, each as one job:
    // `forEachInRun(run, add)` calls `add(key, item)` for the items of one run, is run twice for
    // each, and the items of run r come before those of run r + 1.
    template <class ForEachInRun>
    Buckets(size_t keyCount, size_t runCount, ForEachInRun forEachInRun) : m_starts(keyCount + 2)
    {
        const auto& pool = hyUtil::ThreadPool::get();
        // For each run, how many items it has with each key, then where the next of them goes.
        std::vector<std::vector<size_t>> next(runCount);
        pool.forEach(runCount, [&](size_t run) {
            next[run].assign(keyCount, 0);
            forEachInRun(run, [&](size_t key, uint32_t) { ++next[run][key]; });
        });
        size_t start = 0;
        for (size_t key = 0; key < keyCount; ++key) {
            m_starts[key] = start;
            for (std::vector<size_t>& counts : next)
                start += std::exchange(counts[key], start);
        }
        m_starts[keyCount] = m_starts[keyCount + 1] = start;
        m_items.resize(start);
        pool.forEach(runCount, [&](size_t run) {
            forEachInRun(run, [&](size_t key, uint32_t item) { m_items[next[run][key]++] = item; });
        });
    }

    const uint32_t* begin(size_t key) const { return m_items.data() + m_starts[key]; }
    const uint32_t* end(size_t key) const { return begin(key + 1); }
    size_t size(size_t key) const { return m_starts[key + 1] - m_starts[key]; }

private:
    std::vector<size_t> m_starts;
    std::vector<uint32_t> m_items;
};

} // namespace zoWFT
