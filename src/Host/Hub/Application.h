// The application without a window, as VeldtServer runs it.
#pragma once

#include "Keel/String.h"
#include "Trellis/Services/Domain.h"

#include <memory>

namespace zoSRV {

class Runtime;

// Each call gives false after any error, which it has written to the standard error stream.
class Application : public zoSupport::Domain {
public:
    using Arguments = std::vector<hyString::IString>;

    Application();
    ~Application() override;

    bool runScript(const hyString::IString& code);
    // The script finds the arguments in `...` and in the table `arg`.
    bool runScriptFile(const hyString::IString& path, const Arguments& arguments);
    // Calls the registry function of this name.
    bool callFunction(const hyString::IString& name, const Arguments& arguments);

private:
    bool succeeds(const std::function<void()>& action);
    void report(const std::string& message);

    std::unique_ptr<Runtime> m_runtime;
    bool m_failed = false;
};

} // namespace zoSRV
