#include "Hub/Exposure.h"

#include "Keel/OS/AppMain.h"
#include "Keel/OS/AtomicFile.h"
#include "Keel/OS/DirectoryIterator.h"
#include "Prepare/Failure.h"
#include "Reflection/ExposeFunction.h"
#include "Resources/Exposure.h"
#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Registry.h"

#include <chrono>

namespace zoSRV {
namespace {

template <class T>
T* service()
{
    return zoSupport::ci().find<T>();
}

std::string readFile(const std::string& path)
{
    std::string bytes;
    zoPRP::throwIfFailed(hyOS::readFile(path, bytes));
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    zoPRP::throwIfFailed(hyOS::writeFile(path, bytes));
}

// A file that is not there is no error.
void deleteFile(const std::string& path)
{
    if (hyOS::doesFileExist(path))
        zoPRP::throwIfFailed(hyOS::fileDelete(path));
}

// Whole paths, sorted; none for a folder that is not there.
std::vector<std::string> listFiles(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const auto& entry : hyOS::DirectoryIterator(folder)) {
        if (entry.isFile)
            paths.push_back(entry.path.utf8());
    }
    return paths;
}

// Seconds on a clock that only goes forward, for timing stages. A script's own hyOS.StopWatch would
// never be freed, since the registry does not own those.
double seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void initializeReflection(zoRFL::Database* database)
{
    using zoSupport::Registry;
    zoRFL::ExposeFunction(database, "zoSRV")
        .function("getRegistryValue",
                  [](std::string name) { return service<Registry>()->getKey(name); })
        .function(
            "setRegistryValue",
            [](std::string name, zoRFL::Value value) { service<Registry>()->setKey(name, value); })
        .function("getLoader", &service<zoRES::Loader>)
        .function("getImageIO", &service<zoRES::ImageIO>)
        .function("runtimeDirectory",
                  [] { return hyOS::AppMain::getInstance().getRuntimeDirectory(); })
        .function("readFile", &readFile)
        .function("writeFile", &writeFile)
        .function("deleteFile", &deleteFile)
        .function("listFiles", &listFiles)
        .function("seconds", &seconds);
}

} // namespace zoSRV
