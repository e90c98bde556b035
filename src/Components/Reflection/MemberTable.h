// Owned things by name: the members of a class or of a namespace.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zoRFL {

template <class T>
using Members = std::map<std::string, T*>;

namespace impl {

template <class T>
class MemberTable {
public:
    // A member that is replaced lives on with the table, since scripts may still refer to it.
    void add(const std::string& name, T* member)
    {
        m_owned.emplace_back(member);
        m_byName[name] = member;
    }

    T* find(const std::string& name) const
    {
        const auto found = m_byName.find(name);
        return found == m_byName.end() ? nullptr : found->second;
    }

    const Members<T>& byName() const { return m_byName; }

private:
    Members<T> m_byName;
    std::vector<std::unique_ptr<T>> m_owned;
};

} // namespace impl

} // namespace zoRFL
