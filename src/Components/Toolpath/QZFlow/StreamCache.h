// The output of a stream node: a ring that holds each item for as long as some reader has still to
// read it, and asks the node for more when a reader steps past the newest one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace QZFlow {

// A cache and its readers are used by one thread at a time, and the readers are destroyed first.
// The ring moves its items when it grows or shrinks, so a reference to an item lasts only until
// the next push or the next step of any reader.
template <class T>
class StreamCache {
public:
    class RefCountedIterator;
    using value_type = T;
    using IterateFunc = std::function<void()>;

    static constexpr std::size_t minCapacity = 4;
    static constexpr std::size_t growthFactor = 2;

    explicit StreamCache(IterateFunc iterateFunc) : m_iterateFunc(std::move(iterateFunc)) {}

    // A reader on the oldest item kept, or the end when there is none. Nothing is dropped before
    // the first reader has begun.
    RefCountedIterator begin()
    {
        if (empty())
            return end();
        dropReleased();
        m_started = true;
        return {this, m_baseIndex};
    }

    RefCountedIterator end() { return {this, kEnd}; }

    // For an output that nobody will read, which would otherwise keep every item.
    void keepOnlyNewest() { m_started = true; }

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_slots.size(); }

    void push_back(T item)
    {
        const std::lock_guard lock(m_mutex);
        if (m_size == capacity())
            resizeData(std::max(minCapacity, capacity() * growthFactor));
        ++m_size;
        slot(newestIndex()) = {std::move(item), 0};
        compactData();
    }

private:
    static constexpr std::int64_t kEnd = -1;

    struct RefCountedValue {
        T value{};
        std::size_t useCount = 0; // readers that stand on this slot
    };

    // Items are addressed by their number in the stream, which survives drops and re-packing.
    RefCountedValue& slot(std::int64_t index)
    {
        return m_slots[(m_head + static_cast<std::size_t>(index - m_baseIndex)) % capacity()];
    }

    std::int64_t newestIndex() const { return m_baseIndex + static_cast<std::int64_t>(m_size) - 1; }

    // The newest item always stays: it is where a late reader begins.
    void dropReleased()
    {
        while (m_started && m_size > 1 && m_slots[m_head].useCount == 0) {
            m_slots[m_head] = {};
            m_head = (m_head + 1) % capacity();
            ++m_baseIndex;
            --m_size;
        }
    }

    void resizeData(std::size_t newCapacity)
    {
        std::vector<RefCountedValue> resized(newCapacity);
        for (std::size_t i = 0; i < m_size; ++i)
            resized[i] = std::move(m_slots[(m_head + i) % capacity()]);
        m_slots = std::move(resized);
        m_head = 0;
    }

    void compactData()
    {
        dropReleased();
        if (capacity() > minCapacity && m_size < capacity() / growthFactor)
            resizeData(capacity() / growthFactor);
    }

    void freeIfUnread()
    {
        if (m_size > 1 || m_slots[m_head].useCount > 0)
            return;
        m_slots = std::vector<RefCountedValue>();
        m_head = m_size = 0;
        m_baseIndex = 0;
    }

    std::vector<RefCountedValue> m_slots;
    std::size_t m_head = 0; // slot of the oldest item
    std::size_t m_size = 0;
    std::int64_t m_baseIndex = 0; // stream number of the oldest item
    bool m_started = false;
    IterateFunc m_iterateFunc;
    std::mutex m_mutex;
};

// A reader. It holds one use count on its item, which keeps that item and all later ones.
template <class T>
class StreamCache<T>::RefCountedIterator {
public:
    RefCountedIterator() = default;
    RefCountedIterator(const RefCountedIterator& other)
        : RefCountedIterator(other.m_cache, other.m_index)
    {}
    ~RefCountedIterator()
    {
        if (m_index != kEnd)
            --slot().useCount;
    }

    RefCountedIterator& operator=(RefCountedIterator other)
    {
        std::swap(m_cache, other.m_cache);
        std::swap(m_index, other.m_index);
        return *this;
    }

    T& operator*() const { return slot().value; }
    T* operator->() const { return &slot().value; }

    // The current item by value: moved out when no other reader can come to it, else copied.
    // Advance before reading again.
    T take()
    {
        if constexpr (std::is_copy_constructible_v<T>) {
            m_cache->dropReleased();
            if (m_index != m_cache->m_baseIndex || slot().useCount > 1)
                return slot().value;
        }
        return std::move(slot().value);
    }

    // On the newest item this runs the producer, and becomes the end when that appends nothing.
    void increment()
    {
        if (m_index == m_cache->newestIndex())
            m_cache->m_iterateFunc();

        const bool ended = m_index == m_cache->newestIndex();
        *this = RefCountedIterator(m_cache, ended ? kEnd : m_index + 1);
        m_cache->compactData();
        if (ended)
            m_cache->freeIfUnread();
    }

    RefCountedIterator& operator++()
    {
        increment();
        return *this;
    }

    bool operator==(const RefCountedIterator& other) const
    {
        return m_cache == other.m_cache && m_index == other.m_index;
    }
    bool operator!=(const RefCountedIterator& other) const { return !(*this == other); }

private:
    friend class StreamCache;

    RefCountedIterator(StreamCache* cache, std::int64_t index) : m_cache(cache), m_index(index)
    {
        if (m_index != kEnd)
            ++slot().useCount;
    }

    RefCountedValue& slot() const { return m_cache->slot(m_index); }

    StreamCache* m_cache = nullptr;
    std::int64_t m_index = kEnd;
};

} // namespace QZFlow
