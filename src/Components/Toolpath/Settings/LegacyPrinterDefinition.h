// Flattens a printer definition of the old form into dotted keys. Such files often quote their
// numbers and flags, so each value is judged by its text and not by its JSON kind.
#pragma once

#include "Keel/Error.h"
#include "Toolpath/Settings/SettingsDict.h"

#include <boost/property_tree/ptree_fwd.hpp>

namespace zoTLP {

class LegacyPrinterDefinition {
public:
    explicit LegacyPrinterDefinition(SettingsDict& dictionary) : m_dictionary(dictionary) {}

    hyUtil::Error read(const std::string& text, const std::string& prefix);
    hyUtil::Error visitPTree(const boost::property_tree::ptree& tree, const std::string& prefix);
    // A key that ends with a dot names an array's element; only numbers are kept of those. Members
    // of objects inside arrays are dropped.
    hyUtil::Error setEntry(std::string key, SettingValue value);

private:
    SettingsDict& m_dictionary;
};

} // namespace zoTLP
