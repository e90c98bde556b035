/*
 * Converts errors to JSON and back, turning a value without a usable code into a failure unless it
 * is null.
 */
#include "Keel/Error.h"

#include "Keel/JSON.h"

#include <cmath>
#include <limits>

namespace hyUtil {

Error::Error(const JSON& data)
{
    if (data.isNull())
        return;
    const JSON& code = data["code"];
    // A code beyond the range of int counts as missing, so the conversion below cannot overflow.
    const bool hasCode =
        code.isNumber() && std::abs(code.get<double>()) <= std::numeric_limits<int>::max();
    m_code = hasCode ? code.get<int>() : kFailure;

    const JSON& message = data["message"].isNull() && !hasCode ? data : data["message"];
    if (!message.isNull())
        m_message = message.isString() ? message.get<std::string>() : message.dump();
}

JSON Error::data() const
{
    if (!*this)
        return {};
    return JSON::Object{{"code", m_code}, {"message", m_message}};
}

} // namespace hyUtil
