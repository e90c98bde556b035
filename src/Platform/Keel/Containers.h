// The foundation's names for the standard containers and for a type's identity.
#pragma once

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hy {

using std::less;
using std::list;
using std::map;
using std::multimap;
using std::multiset;
using std::pair;
using std::set;
using std::unordered_map;
using std::unordered_set;
using std::vector;

// An ordered set, walked in the order of `Compare`. See BlockAllocator.h for a node allocator.
template <class T, class Compare = std::less<T>, class Allocator = std::allocator<T>>
using rbtree = std::set<T, Compare, Allocator>;

// Ordered, hashable, and equal across shared libraries. Made from `typeid`.
using TypeInfo = std::type_index;

// Removes every element equal to the value, keeping the order of the others.
template <class T, class Value>
void erase(vector<T>& elements, const Value& value)
{
    elements.erase(std::remove(elements.begin(), elements.end(), value), elements.end());
}

template <class T, class Predicate>
void eraseIf(vector<T>& elements, Predicate predicate)
{
    elements.erase(std::remove_if(elements.begin(), elements.end(), predicate), elements.end());
}

template <class T, class Value>
bool contains(const vector<T>& elements, const Value& value)
{
    return std::find(elements.begin(), elements.end(), value) != elements.end();
}

} // namespace hy
