// The JSON value of the libraries that stand on Utility. A heavy header: include it in source
// files.
#pragma once

#include <nlohmann/json.hpp>

namespace orvn {

using JSON = nlohmann::json;

} // namespace orvn
