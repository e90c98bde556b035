// Where debug drawings go.
#pragma once

#include <string>

namespace zoTLP {

// The folder "toolpathImages" in the working directory, which this creates when it is missing; the
// working directory itself when it cannot be created.
std::string getDebugPath();

} // namespace zoTLP
