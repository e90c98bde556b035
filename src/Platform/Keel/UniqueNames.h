// Hands out names that it has not handed out before, by numbering the repeats.
#pragma once

#include <set>
#include <string>

namespace hyUtil {

class UniqueNames {
public:
    UniqueNames() = default;
    explicit UniqueNames(std::string separator) : m_separator(std::move(separator)) {}

    // The name itself when it is new, else with the separator and the lowest free number from 1.
    std::string insert(const std::string& name)
    {
        std::string unique = name;
        for (int number = 1; !m_names.insert(unique).second; ++number)
            unique = name + m_separator + std::to_string(number);
        return unique;
    }

private:
    std::string m_separator;
    std::set<std::string> m_names;
};

} // namespace hyUtil
