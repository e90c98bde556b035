// Runs one registry function or one Lua script without the desktop interface.

#include "Hub/Application.h"
#include "Keel/OS/AppOutput.h"
#include "Keel/OS/GetOpt.h"
#include "Keel/OS/Heap.h"
#include "Keel/OS/Locale.h"
#include "Keel/OS/StopSignals.h"

#include <csignal>
#include <cstdio>

namespace {

enum Option { Function, Script, Progress };

struct Request {
    hyString::IString function;
    hyString::IString script;
    bool progress = false;
};

void addOptions(hyOS::GetOpt& options)
{
    const hyOS::GetOpt::Option kOptions[] = {
        {"function", "string", "Calls the specified registry function."},
        {"script", "inputfile", "Loads and executes the specified Lua file."},
        {"progress", "", "Write task progress values to stderr."}};
    for (const auto& option : kOptions)
        options.addOptionUsage(options.addOption(option.name, option.argumentName), option.usage);
}

void printUsage(const hyOS::GetOpt& options)
{
    std::printf("Usage: VeldtServer [options]\n\nThis application can execute a Lua script that "
                "accesses Veldt functionality.\n\nOptions:\n");
    for (int index = 0; index < options.getNumOptions(); ++index)
        std::printf("%s\n", options.getOptionUsage(index, true).c_str());
}

Request parse(hyOS::GetOpt& options)
{
    Request request;
    while (options.getOpt()) {
        if (options.getResultIndex() == Function)
            request.function = options.getResultArg();
        else if (options.getResultIndex() == Script)
            request.script = options.getResultArg();
        else
            request.progress = true;
    }
    return request;
}

// Gives the message of the failure, or nothing.
std::string run(hyOS::GetOpt& options)
{
    const Request request = parse(options);
    if (options.hasErrors())
        return "Error: " + options.getError() + "\n";
    if (request.function.empty() && request.script.empty())
        return "Error: no function or script specified\n";
    if (!request.function.empty() && !request.script.empty())
        return "Error: only one of function or script can be specified\n";

    // A function ends the run once it returns; zo.prepare's last act is its job and the summary.
    if (!request.function.empty())
        hyOS::endRunWithItsOutput();
    zoSRV::Application application;
    if (request.progress && !application.runScript(L"enableProgress()"))
        return "Failed to enable progress!";
    if (!request.function.empty() &&
        !application.callFunction(request.function, options.remaining()))
        return "Failed to call function: " + hyString::asUTF8(request.function) + "\n";
    if (!request.script.empty() && !application.runScriptFile(request.script, options.remaining()))
        return "Failed to run script: " + hyString::asUTF8(request.script) + "\n";
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Stopped, the program clears away what it had begun, leaves the old output and ends at once.
    hyOS::stopOnSignals();
    hyOS::growHeapsInLargeSteps();
    hyOS::Locale::setNative(hyOS::appLocale());
    // A file that passes the size limit is then a failed write like any other.
    std::signal(SIGXFSZ, SIG_IGN);

    hyOS::GetOpt options;
    options.initialize(argc - 1, argv + 1);
    addOptions(options);
    if (argc < 2) {
        printUsage(options);
        return EXIT_FAILURE;
    }

    hyOS::AppOutputStream& output = hyOS::AppOutput::getInstance();
    output.open("-", false);
    // The libraries' timing lines would bury the summary.
    output.setMaxLevel(-1);

    const std::string failure = run(options);
    output("%s", failure.c_str());
    return failure.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
