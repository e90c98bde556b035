/*
 * Converts between JSON text and the JSON value type, and implements that type's typed reads,
 * lookups and edits. Text is parsed into an nlohmann document, which fromParsed copies into JSON
 * values; dump goes the other way through toPrintable. Library parse errors are rethrown as
 * JSON::Exception, so callers need to know one type only. Lookups that find nothing return
 * references to shared constant values, while typed reads of the wrong kind throw from expect.
 */
#include "Keel/JSON.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <iterator>
#include <limits>

namespace hyUtil {
namespace {

// Copying, comparing and destroying a document recurse, so its depth is bounded on the way in.
constexpr int kMaxDepth = 256;

// One static value serves every failed lookup, so operator[] can return a reference that outlives
// the call.
const JSON& null()
{
    static const JSON value;
    return value;
}

JSON fromParsed(const nlohmann::json& parsed, int depth)
{
    // The root has depth 0, so 257 arrays nested in one another pass and one more throws.
    if (depth > kMaxDepth)
        throw JSON::Exception("JSON is nested too deeply");

    using Type = nlohmann::json::value_t;
    switch (parsed.type()) {
    case Type::boolean:
        return parsed.get<bool>();
    case Type::number_unsigned:
        // The library stores non-negative integers as unsigned, so 5 arrives here and falls
        // through to the signed case. Only values above the int64_t maximum, such as
        // 9223372036854775808, become doubles, which may round them.
        if (parsed.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
            return parsed.get<double>();
        [[fallthrough]];
    case Type::number_integer:
        return parsed.get<std::int64_t>();
    case Type::number_float:
        return parsed.get<double>();
    case Type::string:
        return parsed.get<std::string>();
    case Type::array: {
        JSON::Array elements;
        for (const auto& element : parsed)
            elements.push_back(fromParsed(element, depth + 1));
        return elements;
    }
    case Type::object: {
        JSON::Object members;
        for (const auto& member : parsed.items())
            members.emplace(member.key(), fromParsed(member.value(), depth + 1));
        return members;
    }
    default:
        return {};
    }
}

nlohmann::json toPrintable(const JSON& value)
{
    switch (value.kind()) {
    case JSON::Kind::Bool:
        return value.get<bool>();
    case JSON::Kind::Integer:
        return value.get<std::int64_t>();
    case JSON::Kind::Double:
        return value.get<double>();
    case JSON::Kind::String:
        return value.get<std::string>();
    case JSON::Kind::Array: {
        // Made explicitly as an array, since a default library value is null and an empty array
        // would then print as null. The object case below does the same.
        auto elements = nlohmann::json::array();
        for (const JSON& element : value.elements())
            elements.push_back(toPrintable(element));
        return elements;
    }
    case JSON::Kind::Object: {
        auto members = nlohmann::json::object();
        for (const auto& [key, member] : value.members())
            members.emplace(key, toPrintable(member));
        return members;
    }
    default:
        return nullptr;
    }
}

template <class Int>
Int truncate(double number)
{
    constexpr double kLowest = std::numeric_limits<Int>::min();
    // The lowest value is a power of two and exact as a double, while the highest int64_t is not,
    // so the upper bound is the negated lowest, excluded. For int, 2147483647.9 passes and gives
    // 2147483647, but 2147483648 throws. The negated test also rejects NaN, which fails both
    // comparisons.
    if (!(number >= kLowest && number < -kLowest))
        throw JSON::Exception("JSON number is out of range");
    return static_cast<Int>(number);
}

} // namespace

JSON::JSON(const JSON&) = default;
JSON::JSON(JSON&&) noexcept = default;
JSON::~JSON() = default;

// By value, so that a document can be assigned one of its own members.
JSON& JSON::operator=(JSON other) noexcept
{
    m_value = std::move(other.m_value);
    return *this;
}

JSON JSON::parse(std::string_view text)
{
    try {
        // The depth exception from fromParsed is not a library exception, so it passes the handler
        // below with its message unchanged.
        return fromParsed(nlohmann::json::parse(text), 0);
    } catch (const nlohmann::json::exception& exception) {
        // The text begins with the library's own code for the error, in brackets.
        const std::string message = exception.what();
        throw Exception(message.substr(message.find("] ") + 2));
    }
}

JSON JSON::parse(std::string_view text, Error& error)
{
    try {
        error = {};
        return parse(text);
    } catch (const Exception& exception) {
        error = Error(Error::kFailure, exception.what());
        return {};
    }
}

JSON JSON::parser::parse()
{
    // Takes everything up to the end of the stream, so anything but white space after the document
    // makes the parse fail.
    const std::string text{std::istreambuf_iterator<char>(m_stream), {}};
    if (m_stream.bad())
        throw Exception("The JSON text cannot be read");
    return JSON::parse(text);
}

std::string JSON::dump(int indent) const
{
    // Non-ASCII text is written as it is, and invalid UTF-8 becomes the replacement character
    // instead of throwing. The library prints NaN and infinities as null.
    return toPrintable(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
const T& JSON::expect(const char* kindName) const
{
    if (const T* value = std::get_if<T>(&m_value))
        return *value;
    throw Exception(std::string("JSON value is not ") + kindName);
}

template <>
bool JSON::get<bool>() const
{
    return expect<bool>("a boolean");
}

template <>
int JSON::get<int>() const
{
    // Going through double loses nothing, because a double holds every int exactly; 3.9 gives 3.
    return truncate<int>(get<double>());
}

template <>
std::int64_t JSON::get<std::int64_t>() const
{
    // A stored integer is returned directly, since a double would lose its low digits beyond 2^53.
    return isInteger() ? std::get<std::int64_t>(m_value) : truncate<std::int64_t>(get<double>());
}

template <>
double JSON::get<double>() const
{
    return isInteger() ? double(std::get<std::int64_t>(m_value)) : expect<double>("a number");
}

template <>
std::string JSON::get<std::string>() const
{
    return expect<std::string>("a string");
}

const JSON::Array& JSON::elements() const
{
    static const Array none;
    return isArray() ? std::get<Array>(m_value) : none;
}

const JSON::Object& JSON::members() const
{
    static const Object none;
    return isObject() ? std::get<Object>(m_value) : none;
}

const JSON& JSON::operator[](std::string_view key) const
{
    // A value of another kind yields the same static empty map in both calls, so the iterators
    // stay comparable and the result is null.
    const auto found = members().find(key);
    return found == members().end() ? null() : found->second;
}

const JSON& JSON::operator[](std::size_t index) const
{
    return index < elements().size() ? elements()[index] : null();
}

JSON& JSON::set(std::string key, JSON value)
{
    if (isNull())
        m_value = Object();
    // Called only for its exception; a null has already become an object by now. An existing
    // member with this key is replaced.
    expect<Object>("an object");
    std::get<Object>(m_value).insert_or_assign(std::move(key), std::move(value));
    return *this;
}

JSON& JSON::append(JSON value)
{
    if (isNull())
        m_value = Array();
    expect<Array>("an array");
    std::get<Array>(m_value).push_back(std::move(value));
    return *this;
}

bool operator==(const JSON& a, const JSON& b)
{
    if (a.kind() != b.kind() && a.isNumber() && b.isNumber())
        return a.get<double>() == b.get<double>();
    // Arrays and objects compare their contents with this same operator, so [1] equals [1.0] too.
    return a.m_value == b.m_value;
}

} // namespace hyUtil
