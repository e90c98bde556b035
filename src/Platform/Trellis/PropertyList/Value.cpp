/*
 * Looks up sizes, truth values and children, treating a null item or one of the wrong kind as
 * empty.
 */
#include "Trellis/PropertyList/Value.h"

namespace zoPLST {

size_t ConstValue::size() const
{
    if (const auto array = asArray(m_item))
        return array->size();
    const auto dictionary = asDictionary(m_item);
    return dictionary ? dictionary->size() : 0;
}

bool ConstValue::asBool(bool fallback) const
{
    if (!m_item)
        return fallback;
    // read(true) yields a boolean's own value; strings and containers fail that conversion and
    // keep the true passed in, so even "" is true.
    return m_item->kind() == Kind::Double ? asDouble() != 0 : read(true);
}

hy::Reference<Item> ConstValue::child(std::string_view key) const
{
    const auto dictionary = asDictionary(m_item);
    return dictionary ? dictionary->find(key) : nullptr;
}

hy::Reference<Item> ConstValue::child(size_t index) const
{
    const auto array = asArray(m_item);
    return array ? array->objectAt(index) : nullptr;
}

} // namespace zoPLST
