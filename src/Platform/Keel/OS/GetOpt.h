// Command-line options, written "--name", "--name value" or "--name=value". They may stand anywhere
// among the other arguments; whatever follows "--" is not an option.
//
//     while (options.getOpt())
//         use(options.getResultIndex(), options.getResultArg());
//     if (options.hasErrors())
//         ...
#pragma once

#include "Keel/String.h"

#include <string>
#include <vector>

namespace hyOS {

class GetOpt {
public:
    struct Option {
        std::string name;
        std::string argumentName; // empty for an option that takes no argument
        std::string usage;
    };

    // `arguments` does not hold the program's name.
    void initialize(int count, const char* const* arguments);

    // Returns the option's index; they count up from 0.
    int addOption(const std::string& name, const std::string& argumentName = {});
    void addOptionUsage(int index, const std::string& usage);

    int getNumOptions() const { return static_cast<int>(m_options.size()); }
    const Option& getOption(int index) const { return m_options.at(index); }

    // One line without its line break: how the option is written and, with `detail`, what it does.
    std::string getOptionUsage(int index, bool detail) const;

    // Moves to the next option. False at the end of the arguments and at the first error.
    bool getOpt();
    int getResultIndex() const { return m_resultIndex; }
    const hyString::IString& getResultArg() const { return m_resultArgument; }

    bool hasErrors() const { return !m_error.empty(); }
    const std::string& getError() const { return m_error; }

    // The arguments that are not options, in order. Complete once getOpt has returned false.
    const std::vector<hyString::IString>& remaining() const { return m_remaining; }

private:
    bool takeOption(const std::string& text);
    bool fail(std::string message);

    std::vector<Option> m_options;
    std::vector<std::string> m_arguments;
    size_t m_next = 0;
    bool m_optionsEnded = false;
    int m_resultIndex = -1;
    hyString::IString m_resultArgument;
    std::vector<hyString::IString> m_remaining;
    std::string m_error;
};

} // namespace hyOS
