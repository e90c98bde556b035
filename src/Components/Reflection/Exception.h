// The error of the reflection system. Raised inside a call from a script, it becomes a script
// error; raised by a script that native code called, it goes to the database's error handler.
#pragma once

#include <string>
#include <utility>

namespace zoRFL {

class Exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    virtual ~Exception() = default;

    const std::string& getMessage() const { return m_message; }

private:
    std::string m_message;
};

// Throws the error for a value that is not of the named kind.
[[noreturn]] void throwTypeError(const char* expected);

} // namespace zoRFL
