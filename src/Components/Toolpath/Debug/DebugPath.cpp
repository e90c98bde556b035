#include "Toolpath/Debug/DebugPath.h"

#include <sys/stat.h>

#include <filesystem>
#include <iostream>

namespace zoTLP {

std::string getDebugPath()
{
    std::error_code error;
    std::string directory = std::filesystem::current_path(error).string();
    if (error) {
        std::cout << "Error while getting current directory\n";
        directory = ".";
    }

    // Creating first and asking afterwards also holds when another job creates it at the same time.
    std::string path = directory + "/toolpathImages";
    if (mkdir(path.c_str(), 0775) == 0 || std::filesystem::is_directory(path, error))
        return path;
    std::cout << "Error creating dxf directory\n";
    return directory;
}

} // namespace zoTLP
