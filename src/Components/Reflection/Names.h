// Qualified names: components joined with "::".
#pragma once

#include <string>
#include <vector>

namespace zoRFL::impl {

// Empty components are kept, except a last one: "::a" has two components, "a::" one and "" none.
std::vector<std::string> split(const std::string& name);

std::string join(const std::vector<std::string>& components);

} // namespace zoRFL::impl
