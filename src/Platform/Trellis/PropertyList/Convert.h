// Conversions between native values and property-list items.
//
// convert(item, value) makes an item; convert(value, item) reads one and, for a null item or one of
// another kind, returns false and leaves the value alone. A library teaches property lists its own
// types by adding such a pair to this namespace: toItem() and all that builds on it find them.
#pragma once

#include "Keel/String.h"
#include "Trellis/PropertyList/Item.h"

namespace zoPLST {

void convert(hy::Reference<Item>& item, const char* text);
void convert(hy::Reference<Item>& item, const hyString::CString& text);
void convert(hy::Reference<Item>& item, const hyString::IString& text);

template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
void convert(hy::Reference<Item>& item, T value)
{
    if constexpr (std::is_same_v<T, bool>)
        item = hy::make<Bool>(value);
    else
        item = hy::make<Double>(static_cast<double>(value));
}

template <class T, std::enable_if_t<std::is_base_of_v<Item, T>, int> = 0>
void convert(hy::Reference<Item>& item, const hy::Reference<T>& shared)
{
    item = hy::Reference<Item>(const_cast<std::remove_const_t<T>*>(shared.get()));
}

bool convert(bool& value, const hy::Reference<const Item>& item);
// Truncates toward zero and saturates; NaN gives 0.
bool convert(int& value, const hy::Reference<const Item>& item);
bool convert(double& value, const hy::Reference<const Item>& item);
bool convert(hyString::CString& text, const hy::Reference<const Item>& item);
bool convert(hyString::IString& text, const hy::Reference<const Item>& item);

template <class T>
hy::Reference<Item> toItem(const T& value)
{
    hy::Reference<Item> item;
    convert(item, value);
    return item;
}

// makeArray(1, "two", true)
template <class... T>
hy::Reference<Array> makeArray(const T&... values)
{
    auto array = hy::make<Array>();
    (array->insert(toItem(values)), ...);
    return array;
}

} // namespace zoPLST
