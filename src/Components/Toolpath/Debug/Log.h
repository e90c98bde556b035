// Diagnostic lines on standard output. A site writes when TPD_LOG_LEVEL is greater than its
// threshold and the colon-separated TPD_LOG_MODULES names its module. Both are read once.
#pragma once

#include <ostream>

namespace zoTLP {

int get_loglevel();
bool isModuleActive(const char* module);

inline bool isLogOn(const char* module, int threshold)
{
    static const int level = get_loglevel();
    return level > threshold && isModuleActive(module);
}

// Writes the module's prefix and returns the stream for the rest of the line.
std::ostream& beginLogLine(const char* module);

} // namespace zoTLP

// TP_LOG("CONNECT", 2) << "visiting " << node << '\n';
// The operands are evaluated only when the line is written.
#define TP_LOG(module, threshold)                                                                  \
    for (bool tpLogOn = ::zoTLP::isLogOn(module, threshold); tpLogOn; tpLogOn = false)             \
    ::zoTLP::beginLogLine(module)
