// The outcome of an operation that can fail: success, or a code and a message.
#pragma once

#include <string>

namespace hyUtil {

class JSON;

class Error {
public:
    static constexpr int kFailure = -1;

    Error() = default;
    // The message is taken as it stands. Code 0 is success.
    Error(int code, std::string message) : m_code(code), m_message(std::move(message)) {}
    // From the form that `data` gives. A value without a code is a failure that has it as message.
    explicit Error(const JSON& data);

    // True for a failure.
    explicit operator bool() const { return m_code != 0; }
    int num() const { return m_code; }
    const std::string& message() const { return m_message; }

    // {"code": ..., "message": ...}, or null for success.
    JSON data() const;

private:
    int m_code = 0;
    std::string m_message;
};

} // namespace hyUtil
