// Where the running program is installed.
#pragma once

#include "Keel/OS/Filename.h"

#include <mutex>

namespace hyOS {

class AppMain {
public:
    static AppMain& getInstance();

    // The directory that holds "Resources": the parent of the folder that holds the executable,
    // unless it has been set.
    hyString::IString getRuntimeDirectory() const;

    // An empty name brings back the executable's own.
    void setRuntimeDirectory(const Filename& directory);

private:
    AppMain() = default;

    mutable std::mutex m_mutex;
    Filename m_runtimeDirectory;
};

} // namespace hyOS
