// The values behind ProjectSettings. A typed read of another kind throws boost::bad_get.
#pragma once

#include <boost/variant/get.hpp>
#include <boost/variant/variant.hpp>

#include <map>
#include <string>
#include <vector>

namespace zoTLP {

using SettingValue = boost::variant<bool, double, std::string, std::vector<double>>;

struct SettingsDict : std::map<std::string, SettingValue> {
    using map::map;

    // "key: value" for each entry, in key order.
    std::vector<std::string> asStrings() const;
};

// Says so on standard output when the key is missing.
bool checkExists(const SettingsDict& dictionary, const std::string& key);

} // namespace zoTLP
