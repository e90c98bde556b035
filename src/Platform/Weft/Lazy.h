// A value that is made when it is first asked for, by whichever thread asks first.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace zoWFT {

template <class T>
class Lazy {
public:
    // The arguments go to T's constructor, once.
    template <class... Args>
    const T& get(const Args&... args) const
    {
        if (const T* value = m_ready.load(std::memory_order_acquire))
            return *value;

        const std::lock_guard lock(m_mutex);
        if (!m_value) {
            m_value = std::make_unique<const T>(args...);
            m_ready.store(m_value.get(), std::memory_order_release);
        }
        return *m_value;
    }

private:
    mutable std::atomic<const T*> m_ready{nullptr};
    mutable std::mutex m_mutex;
    mutable std::unique_ptr<const T> m_value;
};

} // namespace zoWFT
