/*
 * Runs script text, script files and registry functions without a window and turns their errors
 * into a boolean. Each of these calls goes through succeeds(), which opens a command context, runs
 * the action and then drains the run queue. Errors arrive as exceptions, as a message from
 * doString() or through the runtime's error handler, and end in report(), which sets the flag that
 * succeeds() reads.
 */
#include "Hub/Application.h"

#include "Hub/Runtime.h"
#include "Scriptwire/Scriptwire.h"

#include <cstdio>

namespace zoSRV {
namespace {

void callWithTexts(const zoRFL::Value& function, const Application::Arguments& arguments)
{
    zoRFL::Callback(function.getFunction()).call([&](zoRFL::Writer& writer) {
        for (const hyString::IString& argument : arguments)
            write(writer, argument);
    });
}

} // namespace

Application::Application()
{
    Runtime::Options options;
    options.errorHandler = [this](const zoRFL::Exception& error) { report(error.getMessage()); };
    m_runtime = std::make_unique<Runtime>(*this, options);
    m_runtime->runInitScripts();
}

// Defined here because the header only declares Runtime, and unique_ptr needs the complete type to
// delete it.
Application::~Application() = default;

bool Application::runScript(const hyString::IString& code)
{
    return succeeds([&] {
        std::string error;
        if (!zoLC::doString(m_runtime->lua(), hyString::asUTF8(code), error))
            report(error);
    });
}

bool Application::runScriptFile(const hyString::IString& path, const Arguments& arguments)
{
    Arguments pathAndArguments = arguments;
    // For the path "a.lua" and the argument "x", the function receives "a.lua" and then "x".
    pathAndArguments.insert(pathAndArguments.begin(), path);
    return callFunction(L"zo.runScriptFile", pathAndArguments);
}

bool Application::callFunction(const hyString::IString& name, const Arguments& arguments)
{
    return succeeds([&] {
        const std::string key = hyString::asUTF8(name);
        if (const zoRFL::Value function = m_runtime->registry().getKey(key))
            callWithTexts(function, arguments);
        else
            report("There is no function \"" + key + "\"");
    });
}

bool Application::succeeds(const std::function<void()>& action)
{
    m_failed = false;
    try {
        const zoSupport::Context context(this, zoSupport::ContextMode::Command);
        action();
        // Work that the action queued runs in the same context, and its errors still make this
        // call fail.
        getRunQueue().drain();
    } catch (const zoRFL::Exception& exception) {
        report(exception.getMessage());
    } catch (const std::exception& exception) {
        report(exception.what());
    }
    return !m_failed;
}

void Application::report(const std::string& message)
{
    m_failed = true;
    // Standard output may be buffered; flushing it keeps earlier script output ahead of the error.
    std::fflush(stdout);
    std::fprintf(stderr, "Error: %s%s", message.c_str(),
                 hyString::endsWith(message, "\n") ? "" : "\n");
}

} // namespace zoSRV
