#include "Keel/OS/DebugChannel.h"

#include <cstdarg>
#include <cstdio>

namespace hyOS {

void DebugChannel::print(const char* format, ...) const
{
    if (!enabled())
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}

} // namespace hyOS
