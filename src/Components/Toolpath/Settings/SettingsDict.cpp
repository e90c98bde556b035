/*
 * Turns a settings dictionary into readable lines, one per entry, by visiting the variant behind
 * each value, and reports keys that are missing.
 */
#include "Toolpath/Settings/SettingsDict.h"

#include <iostream>
#include <sstream>

namespace zoTLP {
namespace {

struct ValuePrinter : boost::static_visitor<> {
    std::ostream& out;

    explicit ValuePrinter(std::ostream& stream) : out(stream) {}

    void operator()(bool value) const { out << (value ? "True" : "False"); }
    // The stream's default precision keeps six significant digits, so 0.12345678 is written as
    // 0.123457.
    void operator()(double value) const { out << value; }
    void operator()(const std::string& text) const { out << '"' << text << '"'; }
    void operator()(const std::vector<double>& values) const
    {
        out << "[ ";
        for (std::size_t i = 0; i < values.size(); ++i)
            out << (i == 0 ? "" : ", ") << values[i];
        out << " ]";
    }
};

} // namespace

std::vector<std::string> SettingsDict::asStrings() const
{
    std::vector<std::string> lines;
    for (const auto& [key, value] : *this) {
        std::ostringstream line;
        // The stream would otherwise take the global locale, which may write 0.4 as 0,4 and make
        // it look like two entries of a list.
        line.imbue(std::locale::classic());
        line << key << ": ";
        boost::apply_visitor(ValuePrinter(line), value);
        lines.push_back(line.str());
    }
    return lines;
}

bool checkExists(const SettingsDict& dictionary, const std::string& key)
{
    if (dictionary.count(key) != 0)
        return true;
    std::cout << "No value found for key: " << key << '\n';
    return false;
}

} // namespace zoTLP
