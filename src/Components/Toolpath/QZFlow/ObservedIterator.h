// The output of an algorithm: `*out++ = item` shows the item to the node's observer and then
// appends it to the node's cache.
#pragma once

#include "Toolpath/QZFlow/StreamCache.h"

#include <functional>
#include <iterator>
#include <utility>

namespace QZFlow {

struct DefaultObserver {
    template <class T>
    void operator()(const T&) const
    {}
};

namespace Util {

template <class T>
class ObservedIterator {
public:
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = void;
    using pointer = void;
    using reference = void;
    using Observer = std::function<void(const T&)>;

    ObservedIterator(StreamCache<T>& cache, const Observer& observer)
        : m_cache(&cache), m_observer(&observer)
    {}

    ObservedIterator& operator=(T item)
    {
        (*m_observer)(item);
        m_cache->push_back(std::move(item));
        return *this;
    }

    ObservedIterator& operator*() { return *this; }
    ObservedIterator& operator++() { return *this; }
    ObservedIterator& operator++(int) { return *this; }

private:
    StreamCache<T>* m_cache;
    const Observer* m_observer;
};

} // namespace Util

template <class T>
using Output = Util::ObservedIterator<T>;

} // namespace QZFlow
