// Starts other programs. Waiting for them is left to the caller.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

#include <memory>
#include <vector>

namespace hyOS {

class ProcessManager {
public:
    virtual ~ProcessManager() = default;

    // `arguments` does not hold the program's name, and no shell reads it. A program without a
    // directory is looked for on the PATH. It gets the current environment and no blocked signals.
    // The number of an error is the errno value.
    virtual hyUtil::Error start(const std::vector<hyString::IString>& arguments,
                                const Filename& program, int& processId) = 0;
};

std::unique_ptr<ProcessManager> createProcessManager();

} // namespace hyOS
