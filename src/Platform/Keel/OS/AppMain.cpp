#include "Keel/OS/AppMain.h"

#include <filesystem>

namespace hyOS {
namespace {

Filename installationDirectory()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "." : executable.parent_path().parent_path().native();
}

} // namespace

AppMain& AppMain::getInstance()
{
    static AppMain instance;
    return instance;
}

hyString::IString AppMain::getRuntimeDirectory() const
{
    const std::lock_guard lock(m_mutex);
    return (m_runtimeDirectory.empty() ? installationDirectory() : m_runtimeDirectory).name();
}

void AppMain::setRuntimeDirectory(const Filename& directory)
{
    const std::lock_guard lock(m_mutex);
    m_runtimeDirectory = directory;
}

} // namespace hyOS
