// Lines for developers, on standard output. A channel is silent until it is enabled.
#pragma once

#include <atomic>

namespace hyOS {

class DebugChannel {
public:
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    [[gnu::format(printf, 2, 3)]] void print(const char* format, ...) const;

private:
    std::atomic<bool> m_enabled{false};
};

} // namespace hyOS
