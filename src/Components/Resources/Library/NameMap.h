// How the objects of a resource library hold one another: by name, or in order.
#pragma once

#include "Keel/Reference.h"

#include <map>
#include <string>
#include <vector>

namespace zoRES {

template <class T>
using NameMap = std::map<std::string, hy::Reference<T>>;

template <class T>
using List = std::vector<hy::Reference<T>>;

// From pointers or references. A later object replaces an earlier one of the same name, and empty
// slots are skipped.
template <class Pointer>
auto asMap(const std::vector<Pointer>& objects)
{
    NameMap<std::remove_reference_t<decltype(*objects.front())>> map;
    for (const Pointer& object : objects) {
        if (object)
            map[object->name()] = object;
    }
    return map;
}

template <class T>
hy::Reference<T> findByName(const NameMap<T>& map, const std::string& name)
{
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

// Moves over the entries whose names are new and drops the rest.
template <class T>
void takeNewEntries(NameMap<T>& map, NameMap<T>& other)
{
    if (&map == &other)
        return;
    map.merge(other);
    other.clear();
}

} // namespace zoRES
