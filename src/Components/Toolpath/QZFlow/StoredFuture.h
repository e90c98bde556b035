// Stream items that stand for values still being computed on other threads.
#pragma once

#include <functional>
#include <future>
#include <utility>

namespace QZFlow::Util {

template <class T>
struct StoredFuture {
    StoredFuture() = default;
    explicit StoredFuture(std::future<T> pending) : future(std::move(pending)), ready(false) {}

    std::future<T> future;
    bool ready = true;
    std::function<void(const T&)> onReady = [](const T&) {};
    T value{};
};

// Presents a stream of StoredFutures as their values. The first reader to look at an item waits
// for it, gets its exception if it failed, and calls its `onReady`.
template <class Iterator>
class FutureGetIter {
public:
    explicit FutureGetIter(Iterator position) : m_position(std::move(position)) {}

    auto& operator*() const
    {
        auto& item = *m_position;
        if (!std::exchange(item.ready, true)) {
            item.value = item.future.get();
            item.onReady(item.value);
        }
        return item.value;
    }

    FutureGetIter& operator++()
    {
        ++m_position;
        return *this;
    }

    bool operator==(const FutureGetIter& other) const { return m_position == other.m_position; }
    bool operator!=(const FutureGetIter& other) const { return !(*this == other); }

private:
    Iterator m_position;
};

} // namespace QZFlow::Util
