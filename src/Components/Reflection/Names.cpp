#include "Reflection/Names.h"

#include <algorithm>
#include <string_view>

namespace zoRFL::impl {

constexpr std::string_view kSeparator = "::";

std::vector<std::string> split(const std::string& name)
{
    std::vector<std::string> components;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(kSeparator, start), name.size());
        components.push_back(name.substr(start, end - start));
        start = end + kSeparator.size();
    }
    return components;
}

std::string join(const std::vector<std::string>& components)
{
    std::string name;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            name += kSeparator;
        name += components[i];
    }
    return name;
}

} // namespace zoRFL::impl
