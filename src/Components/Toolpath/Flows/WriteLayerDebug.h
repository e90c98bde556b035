// The observer of the streams that are worth a look when debugging. It writes nothing: it names a
// stream and gives one place to break on its items, or to draw them into `folder()`.
#pragma once

#include "Toolpath/Debug/DebugPath.h"
#include "Toolpath/Model/ToolpathSpan.h"

#include <string>

namespace zoTLP {

struct WriteLayerDebug {
    explicit WriteLayerDebug(const char* subFolder) : subFolder(subFolder) {}

    void operator()(ToolpathSpan) const {}

    // Asked for only by a drawing, as it makes the debug folder: a flow that draws nothing leaves
    // no empty folder in the working directory.
    std::string folder() const { return getDebugPath() + subFolder; }

    const char* subFolder;
};

} // namespace zoTLP
