// A JSON document as a plain value. Parsing and printing are nlohmann/json's, whose heavy header
// stays in the source file.
#pragma once

#include "Keel/Error.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace hyUtil {

class JSON {
public:
    enum class Kind { Null, Bool, Integer, Double, String, Array, Object };
    using Array = std::vector<JSON>;
    using Object = std::map<std::string, JSON, std::less<>>; // members in byte order of their keys

    // Thrown for malformed text and for a value read as another kind.
    struct Exception : std::runtime_error {
        using runtime_error::runtime_error;
    };

    JSON() = default;
    JSON(std::nullptr_t) {}
    JSON(bool value) : m_value(value) {}
    template <class Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
    JSON(Int value) : m_value(static_cast<std::int64_t>(value))
    {}
    JSON(double value) : m_value(value) {}
    JSON(const char* text) : m_value(std::string(text)) {}
    JSON(std::string text) : m_value(std::move(text)) {}
    JSON(Array elements) : m_value(std::move(elements)) {}
    JSON(Object members) : m_value(std::move(members)) {}
    JSON(const JSON&);
    JSON(JSON&&) noexcept;
    JSON& operator=(JSON other) noexcept;
    ~JSON();

    // Throws for malformed text, or for nesting too deep to walk safely.
    static JSON parse(std::string_view text);
    // Gives null and sets the error instead.
    static JSON parse(std::string_view text, Error& error);
    // Reads a whole document from a stream: `JSON::parser(stream).parse()`. It throws as `parse`
    // does, and also when the stream cannot be read.
    class parser {
    public:
        explicit parser(std::istream& stream) : m_stream(stream) {}
        JSON parse();

    private:
        std::istream& m_stream;
    };
    // Compact text, or with that many blanks for each level. Doubles read back exactly.
    std::string dump(int indent = -1) const;

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isNumber() const { return isInteger() || kind() == Kind::Double; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    // As bool, int, std::int64_t, double or std::string. Any number serves as any numeric type that
    // can hold it, truncated; another kind throws.
    template <class T>
    T get() const;
    // The same, with a fallback for null (a missing member, say).
    template <class T>
    T getOr(T fallback) const
    {
        return isNull() ? fallback : get<T>();
    }

    // Empty for a value of another kind.
    const Array& elements() const;
    const Object& members() const;
    std::size_t size() const { return isArray() ? elements().size() : members().size(); }
    bool contains(std::string_view key) const { return members().count(key) != 0; }

    // Null when there is no such member or element, so lookups can be chained.
    const JSON& operator[](std::string_view key) const;
    const JSON& operator[](std::size_t index) const;

    // These turn null into an object or an array, and throw for any other kind.
    JSON& set(std::string key, JSON value);
    JSON& append(JSON value);

    // 1 equals 1.0.
    friend bool operator==(const JSON& a, const JSON& b);
    friend bool operator!=(const JSON& a, const JSON& b) { return !(a == b); }

private:
    template <class T>
    const T& expect(const char* kindName) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> m_value;
};

template <>
bool JSON::get<bool>() const;
template <>
int JSON::get<int>() const;
template <>
std::int64_t JSON::get<std::int64_t>() const;
template <>
double JSON::get<double>() const;
template <>
std::string JSON::get<std::string>() const;

} // namespace hyUtil
