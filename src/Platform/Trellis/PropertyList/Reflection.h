// How property lists cross to scripts and back: as one stack item, which Lua sees as a table or a
// plain value. Both directions copy, and a null reference is a null item.
#pragma once

#include "Reflection/Conversions/Standard.h"
#include "Trellis/PropertyList/Item.h"

namespace zoRFL {

namespace impl {

void writePropertyList(Writer& writer, const zoPLST::Item* item);

// Objects and functions have no place in a property list, and are a type error.
void readPropertyList(Reader& reader, hy::Reference<zoPLST::Item>& item);
void readPropertyList(Reader& reader, hy::Reference<zoPLST::Array>& array);
// Takes an empty array too, since that is how an empty Lua table arrives.
void readPropertyList(Reader& reader, hy::Reference<zoPLST::Dictionary>& dictionary);

template <class T>
using IfPropertyList = std::enable_if_t<std::is_base_of_v<zoPLST::Item, T>, int>;

} // namespace impl

template <class T, impl::IfPropertyList<T> = 0>
void write(Writer& writer, const hy::Reference<T>& item)
{
    impl::writePropertyList(writer, item.get());
}

template <class T, impl::IfPropertyList<T> = 0>
void read(Reader& reader, hy::Reference<T>& item)
{
    hy::Reference<std::remove_const_t<T>> result;
    impl::readPropertyList(reader, result);
    item = std::move(result);
}

} // namespace zoRFL

ZO_REFLECT_VALUE(zoPLST::Item, "value");
ZO_REFLECT_VALUE(zoPLST::Array, "value");
ZO_REFLECT_VALUE(zoPLST::Dictionary, "value");
