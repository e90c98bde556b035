/*
 * Options are declared with addOption, then initialize copies the arguments and each getOpt call
 * walks on through them. Plain arguments are gathered on the way, until takeOption finds an option
 * and stores its index and value as the result. An error text, once set, ends the walk until the
 * next initialize, which keeps the declared options.
 */
#include "Keel/OS/GetOpt.h"

#include <algorithm>

namespace hyOS {
namespace {

const std::string kPrefix = "--";

} // namespace

void GetOpt::initialize(int count, const char* const* arguments)
{
    m_arguments.assign(arguments, arguments + count);
    m_next = 0;
    m_optionsEnded = false;
    m_remaining.clear();
    m_error.clear();
}

int GetOpt::addOption(const std::string& name, const std::string& argumentName)
{
    m_options.push_back({name, argumentName, {}});
    return getNumOptions() - 1;
}

void GetOpt::addOptionUsage(int index, const std::string& usage)
{
    m_options.at(index).usage = usage;
}

std::string GetOpt::getOptionUsage(int index, bool detail) const
{
    const Option& option = getOption(index);
    std::string form = kPrefix + option.name;
    if (!option.argumentName.empty())
        form += " <" + option.argumentName + ">";
    return detail ? hyString::format("  %-22s %s", form.c_str(), option.usage.c_str()) : form;
}

bool GetOpt::getOpt()
{
    while (!hasErrors() && m_next < m_arguments.size()) {
        const std::string& argument = m_arguments[m_next++];
        // A single dash is no prefix, so "-x" lands among the remaining arguments.
        if (m_optionsEnded || argument.compare(0, kPrefix.size(), kPrefix) != 0)
            m_remaining.push_back(hyString::asIString(argument));
        else if (argument == kPrefix)
            m_optionsEnded = true;
        else
            return takeOption(argument);
    }
    return false;
}

bool GetOpt::takeOption(const std::string& text)
{
    // Only the first "=" divides: "--size=a=b" gives the value "a=b", and "--size=" an empty one.
    // Without "=", substr up to npos takes the whole text.
    const size_t equals = text.find('=');
    const std::string written = text.substr(0, equals);
    const auto option = std::find_if(m_options.begin(), m_options.end(), [&](const Option& known) {
        return kPrefix + known.name == written;
    });
    if (option == m_options.end())
        return fail("unknown option " + written);

    std::string value;
    if (option->argumentName.empty()) {
        if (equals != std::string::npos)
            return fail("option " + written + " takes no argument");
    } else if (equals != std::string::npos) {
        value = text.substr(equals + 1);
    } else if (m_next < m_arguments.size()) {
        // The next argument is taken whatever it looks like, so "--out --in" makes "--in" the
        // value of "--out".
        value = m_arguments[m_next++];
    } else {
        return fail("option " + written + " needs an argument");
    }
    // Reached only on success; a failure leaves the previous result in place.
    m_resultIndex = static_cast<int>(option - m_options.begin());
    m_resultArgument = hyString::asIString(value);
    return true;
}

bool GetOpt::fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

} // namespace hyOS
