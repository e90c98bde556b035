// Property lists: trees of dictionaries, arrays, booleans, numbers and strings.
//
// Items are counted and shared, and containers are changed in place. Constness is shallow: a const
// container cannot gain or lose entries, but hands out its children as they are. A container may
// hold null entries, which is how JSON's null travels.
#pragma once

#include "Keel/Reference.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zoPLST {

class ConstValue;
class Value;

// Readers and writers refuse deeper trees, so that neither a hostile file nor a container that
// contains itself can exhaust the call stack.
constexpr int kMaxDepth = 200;

enum class Kind { Bool, Double, String, Array, Dictionary };

class Item : public hyThread::ReferenceCount {
public:
    Kind kind() const { return m_kind; }

    // This item behind the forgiving accessors of Value.h.
    Value value();
    ConstValue value() const;

protected:
    explicit Item(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
};

template <Kind K, class T>
class Scalar final : public Item {
public:
    static constexpr Kind kKind = K;

    explicit Scalar(T value) : Item(K), m_value(std::move(value)) {}

    const T& value() const { return m_value; }

private:
    T m_value;
};

using Bool = Scalar<Kind::Bool, bool>;
using Double = Scalar<Kind::Double, double>; // Every number, integers included.
using String = Scalar<Kind::String, std::string>;

class Array final : public Item {
public:
    static constexpr Kind kKind = Kind::Array;

    Array() : Item(kKind) {}

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Null past the end.
    hy::Reference<Item> objectAt(size_t index) const;

    // Appends.
    void insert(hy::Reference<Item> item) { m_items.push_back(std::move(item)); }
    // Grows with null entries when the index lies past the end.
    void replace(size_t index, hy::Reference<Item> item);
    void remove(size_t index);

private:
    std::vector<hy::Reference<Item>> m_items;
};

// Iterates as (key, item) pairs in the byte order of the keys.
class Dictionary final : public Item {
public:
    static constexpr Kind kKind = Kind::Dictionary;

    Dictionary() : Item(kKind) {}

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // Null when the key is absent.
    hy::Reference<Item> find(std::string_view key) const;
    // For a required key: throws std::out_of_range, naming the key, in place of giving null.
    hy::Reference<Item> get(std::string_view key) const;

    // Replaces what the key held.
    void insert(std::string key, hy::Reference<Item> item);
    void remove(std::string_view key);

private:
    std::map<std::string, hy::Reference<Item>, std::less<>> m_items;
};

// The item seen as a T, const if it was const; null for a null item or one of another kind.
template <class T, class From>
auto as(const hy::Reference<From>& item)
{
    using Base = std::conditional_t<std::is_const_v<From>, const Item, Item>;
    using To = std::conditional_t<std::is_const_v<From>, const T, T>;
    Base* base = item.get();
    return hy::Reference<To>(base && base->kind() == T::kKind ? static_cast<To*>(base) : nullptr);
}

template <class From>
auto asBool(const hy::Reference<From>& item)
{
    return as<Bool>(item);
}

template <class From>
auto asDouble(const hy::Reference<From>& item)
{
    return as<Double>(item);
}

template <class From>
auto asString(const hy::Reference<From>& item)
{
    return as<String>(item);
}

template <class From>
auto asArray(const hy::Reference<From>& item)
{
    return as<Array>(item);
}

template <class From>
auto asDictionary(const hy::Reference<From>& item)
{
    return as<Dictionary>(item);
}

} // namespace zoPLST
