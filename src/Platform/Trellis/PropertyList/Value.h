// Forgiving access to a property list, for code that walks documents written by others:
//
//     double width = printer["build_volume"]["bed_size"][0].asDouble();
//     profile.set("name", "Draft");
//
// A missing key or element, or one of another kind, reads as the fallback; exists() tells it from a
// stored false, 0 or "". A value shares its item: copies see each other's changes.
#pragma once

#include "Trellis/PropertyList/Convert.h"

namespace zoPLST {

class ConstValue {
public:
    ConstValue() = default;
    template <class T>
    ConstValue(const hy::Reference<T>& item) : m_item(toItem(item))
    {}

    hy::Reference<const Item> item() const { return m_item; }
    bool exists() const { return static_cast<bool>(m_item); }

    ConstValue operator[](std::string_view key) const { return child(key); }
    ConstValue operator[](size_t index) const { return child(index); }
    // The entries of an array or a dictionary; 0 for anything else.
    size_t size() const;

    // A boolean is itself, a number is true unless it is 0, and any other item is true.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const { return read(fallback); }
    double asDouble(double fallback = 0) const { return read(fallback); }
    hyString::CString asString(hyString::CString fallback = {}) const { return read(fallback); }
    hyString::IString asIString() const { return read(hyString::IString()); }

    explicit operator bool() const { return asBool(); }
    explicit operator double() const { return asDouble(); }

protected:
    hy::Reference<Item> child(std::string_view key) const;
    hy::Reference<Item> child(size_t index) const;

    hy::Reference<Item> m_item;

private:
    template <class T>
    T read(T value) const
    {
        convert(value, item());
        return value;
    }
};

class Value : public ConstValue {
public:
    Value() = default;
    template <class T, std::enable_if_t<!std::is_const_v<T>, int> = 0>
    Value(const hy::Reference<T>& item) : ConstValue(item)
    {}
    Value(const Value&) = default;
    // Named values only: `value["key"] = other` would change a temporary. That is set()'s job.
    Value& operator=(const Value&) & = default;

    hy::Reference<Item> item() const { return m_item; }

    Value operator[](std::string_view key) const { return child(key); }
    Value operator[](size_t index) const { return child(index); }

    // The writers change the container in place. A value that holds no container of the kind that
    // they need first becomes a new, empty one.
    template <class T>
    Value& set(std::string key, const T& value)
    {
        container<Dictionary>().insert(std::move(key), toItem(value));
        return *this;
    }

    template <class T>
    Value& set(size_t index, const T& value)
    {
        container<Array>().replace(index, toItem(value));
        return *this;
    }

    template <class T>
    Value& append(const T& value)
    {
        container<Array>().insert(toItem(value));
        return *this;
    }

private:
    template <class Container>
    Container& container()
    {
        if (!as<Container>(m_item))
            m_item = hy::make<Container>();
        return static_cast<Container&>(*m_item);
    }
};

inline void convert(hy::Reference<Item>& item, const ConstValue& value)
{
    convert(item, value.item());
}

} // namespace zoPLST
