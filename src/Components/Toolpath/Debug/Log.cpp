#include "Toolpath/Debug/Log.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace zoTLP {
namespace {

int readLevel()
{
    const char* text = std::getenv("TPD_LOG_LEVEL");
    return text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0;
}

std::string betweenColons(const char* text)
{
    return std::string(":") + text + ':';
}

std::string readModules()
{
    const char* modules = std::getenv("TPD_LOG_MODULES");
    if (!modules)
        return {};
    std::cout << "Using log modules= " << modules << '\n';
    return betweenColons(modules);
}

} // namespace

int get_loglevel()
{
    static const int level = readLevel();
    return level;
}

bool isModuleActive(const char* module)
{
    static const std::string modules = readModules();
    return *module == '\0' || modules.find(betweenColons(module)) != std::string::npos;
}

std::ostream& beginLogLine(const char* module)
{
    return std::cout << module << ": ";
}

} // namespace zoTLP
