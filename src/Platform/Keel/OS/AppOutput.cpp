#include "Keel/OS/AppOutput.h"

#include "Keel/OS/File.h"

#include <cerrno>

namespace hyOS {

hyUtil::Error AppOutputStream::open(const Filename& name, bool append)
{
    std::shared_ptr<std::FILE> file;
    if (name != "-") {
        std::FILE* handle = hyOS::fopen(name, append ? "a" : "w");
        if (!handle)
            return fileError("write", name, errno);
        file.reset(handle, std::fclose);
    }
    const std::lock_guard lock(m_mutex);
    m_file = std::move(file);
    return {};
}

void AppOutputStream::operator()(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    print(format, arguments);
    va_end(arguments);
}

void AppOutputStream::operator()(int level, const char* format, ...)
{
    if (level > m_maxLevel)
        return;
    va_list arguments;
    va_start(arguments, format);
    print(format, arguments);
    va_end(arguments);
}

std::string AppOutputStream::elapsed(double seconds)
{
    return hyString::format("%.3f s", seconds);
}

void AppOutputStream::print(const char* format, va_list arguments)
{
    const std::lock_guard lock(m_mutex);
    std::FILE* file = m_file ? m_file.get() : stdout;
    std::vfprintf(file, format, arguments);
    std::fflush(file);
}

AppOutputStream& AppOutput::getInstance()
{
    static AppOutputStream stream;
    return stream;
}

} // namespace hyOS
