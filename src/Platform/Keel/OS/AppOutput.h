// The stream on which the process reports what it is doing:
//
//     hyOS::AppOutputStream& out = hyOS::AppOutput::getInstance();
//     out(0, "repair: %s\n", out.elapsed(watch.clear()).c_str());
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace hyOS {

// Writes to standard output until it is opened on a file. Any thread may print.
class AppOutputStream {
public:
    // The name "-" is standard output. After a failure the stream writes where it did before.
    hyUtil::Error open(const Filename& name, bool append);

    [[gnu::format(printf, 2, 3)]] void operator()(const char* format, ...);

    // The higher the level, the finer the detail.
    [[gnu::format(printf, 3, 4)]] void operator()(int level, const char* format, ...);

    // Drops the lines of higher levels. It starts at 0; -1 leaves only the lines without a level.
    void setMaxLevel(int level) { m_maxLevel = level; }

    // A duration for people to read.
    static std::string elapsed(double seconds);

private:
    void print(const char* format, va_list arguments);

    std::mutex m_mutex;
    std::shared_ptr<std::FILE> m_file; // null for standard output
    std::atomic<int> m_maxLevel{0};
};

class AppOutput {
public:
    static AppOutputStream& getInstance();
};

} // namespace hyOS
