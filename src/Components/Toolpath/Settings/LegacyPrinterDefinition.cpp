/*
 * Parses a printer definition with Boost's property tree, walks it depth first and writes each
 * leaf straight into the caller's dictionary. The tree holds values as text and gives array
 * elements empty names, so an element's key ends with a dot; that dot is how classification and
 * storage recognize an array. The first error ends the walk, and entries written before it stay.
 */
#include "Toolpath/Settings/LegacyPrinterDefinition.h"

#include "Keel/JSON.h"
#include "Toolpath/Settings/ProjectSettings.h"

#include <boost/property_tree/json_parser.hpp>

#include <charconv>
#include <sstream>

namespace zoTLP {
namespace {

bool isArrayElement(const std::string& key)
{
    return !key.empty() && key.back() == '.';
}

bool isJsonNumber(const std::string& text)
{
    hyUtil::Error ignored;
    return hyUtil::JSON::parse(text, ignored).isNumber();
}

// Exponents count only inside arrays, where dropping one element would shift all later ones.
SettingValue classify(const std::string& text, bool inArray)
{
    if (bool flag = false; ProjectSettings::is_bool(text, flag))
        return flag;
    // The character test lets through texts such as "1-2", so from_chars must also use up the
    // whole text, or the value stays a string. Inside an array "1e3" becomes 1000; elsewhere it
    // stays text.
    if (ProjectSettings::is_number(text) || (inArray && isJsonNumber(text))) {
        double number = 0;
        const char* end = text.data() + text.size();
        const auto parsed = std::from_chars(text.data(), end, number);
        if (parsed.ec == std::errc() && parsed.ptr == end)
            return number;
    }
    return text;
}

} // namespace

hyUtil::Error LegacyPrinterDefinition::read(const std::string& text, const std::string& prefix)
{
    boost::property_tree::ptree tree;
    try {
        std::istringstream stream(text);
        boost::property_tree::read_json(stream, tree);
    } catch (const boost::property_tree::json_parser_error& error) {
        return {hyUtil::Error::kFailure, error.what()};
    }
    return visitPTree(tree, prefix);
}

hyUtil::Error LegacyPrinterDefinition::visitPTree(const boost::property_tree::ptree& tree,
                                                  const std::string& prefix)
{
    for (const auto& [name, child] : tree) {
        const std::string key = prefix + '.' + name;
        hyUtil::Error error = child.empty()
                                  ? setEntry(key, classify(child.data(), isArrayElement(key)))
                                  : visitPTree(child, key);
        if (error)
            return error;
    }
    return {};
}

hyUtil::Error LegacyPrinterDefinition::setEntry(std::string key, SettingValue value)
{
    if (!isArrayElement(key)) {
        // A double dot means that an array lies on the path, as in "tools..name" for a member of
        // an object in the array "tools".
        if (key.find("..") == std::string::npos)
            m_dictionary[key] = std::move(value);
        return {};
    }

    const double* number = boost::get<double>(&value);
    if (!number)
        return {};
    key.pop_back();
    // Elements come one at a time under the same key: for [20, 10, 15] the first creates the list,
    // and the others find it and append in file order.
    SettingValue& stored = m_dictionary.try_emplace(key, std::vector<double>()).first->second;
    auto* list = boost::get<std::vector<double>>(&stored);
    if (!list)
        return {hyUtil::Error::kFailure, "An array would replace the single value of " + key};
    list->push_back(*number);
    return {};
}

} // namespace zoTLP
