// The observer of the streams that are worth a look when debugging. It writes nothing: it names a
// stream and gives one place to break on its items, or to draw them into `folder`.
#pragma once

#include "Toolpath/Debug/DebugPath.h"
#include "Toolpath/Model/ToolpathSpan.h"

#include <string>

namespace zoTLP {

struct WriteLayerDebug {
    explicit WriteLayerDebug(const char* subFolder) : folder(getDebugPath() + subFolder) {}

    void operator()(ToolpathSpan) const {}

    std::string folder;
};

} // namespace zoTLP
