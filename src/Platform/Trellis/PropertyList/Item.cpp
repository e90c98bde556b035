/*
 * Implements the lookups and edits of arrays and dictionaries, and wraps items as values. Lookups
 * answer null where nothing is found, and removals of what is not there do nothing, so callers
 * need no bounds or presence check first; get() is the exception and throws.
 */
#include "Trellis/PropertyList/Item.h"

#include "Trellis/PropertyList/Value.h"

#include <stdexcept>

namespace zoPLST {

Value Item::value()
{
    return Value(hy::Reference<Item>(this));
}

ConstValue Item::value() const
{
    return ConstValue(hy::Reference<const Item>(this));
}

hy::Reference<Item> Array::objectAt(size_t index) const
{
    return index < m_items.size() ? m_items[index] : nullptr;
}

void Array::replace(size_t index, hy::Reference<Item> item)
{
    // Replacing index 5 of a 2-element array resizes it to 6, leaving 2 to 4 null.
    if (index >= m_items.size())
        m_items.resize(index + 1);
    m_items[index] = std::move(item);
}

void Array::remove(size_t index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

hy::Reference<Item> Dictionary::find(std::string_view key) const
{
    const auto found = m_items.find(key);
    return found == m_items.end() ? nullptr : found->second;
}

hy::Reference<Item> Dictionary::get(std::string_view key) const
{
    // A key that holds a null entry throws as an absent one does, since find() gives null for
    // both.
    if (auto item = find(key))
        return item;
    throw std::out_of_range("The property list has no \"" + std::string(key) + "\"");
}

void Dictionary::insert(std::string key, hy::Reference<Item> item)
{
    m_items.insert_or_assign(std::move(key), std::move(item));
}

void Dictionary::remove(std::string_view key)
{
    if (const auto found = m_items.find(key); found != m_items.end())
        m_items.erase(found);
}

} // namespace zoPLST
