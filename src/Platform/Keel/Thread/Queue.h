// A queue between threads: any thread adds, and a taker waits for the next item.
#pragma once

#include "Keel/Thread/Mutex.h"

#include <deque>
#include <optional>

namespace hyThread {

template <class T>
class Queue {
public:
    void push(T item)
    {
        {
            const MutexOp lock(m_condition.getMutex());
            m_items.push_back(std::move(item));
        }
        m_condition.signal();
    }

    // Waits for an item and takes the oldest.
    T pop()
    {
        MutexOp lock(m_condition.getMutex());
        while (m_items.empty())
            m_condition.wait();
        return take();
    }

    // The oldest item, or nothing without waiting.
    std::optional<T> tryPop()
    {
        const MutexOp lock(m_condition.getMutex());
        return m_items.empty() ? std::nullopt : std::optional<T>(take());
    }

    bool empty() const
    {
        const MutexOp lock(m_condition.getMutex());
        return m_items.empty();
    }

private:
    T take()
    {
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

    mutable Condition m_condition;
    std::deque<T> m_items;
};

} // namespace hyThread
