/*
 * Keeps the published objects in a mutex-guarded list searched from the front, so the earliest
 * entry of a type wins. The lock covers the list only: a pointer that was found stays valid just
 * as long as its publisher keeps the object.
 */
#include "Trellis/Services/CallInfo.h"

#include <algorithm>

namespace zoSupport {

void* CallInfo::find(hy::TypeInfo type) const
{
    const std::lock_guard lock(m_mutex);
    for (const Entry& entry : m_entries) {
        if (entry.type == type)
            return entry.object;
    }
    return nullptr;
}

void CallInfo::add(hy::TypeInfo type, void* object)
{
    const std::lock_guard lock(m_mutex);
    m_entries.push_back({type, object});
}

void CallInfo::remove(hy::TypeInfo type, void* object)
{
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        // Matching the object too leaves other publications of the same type in place.
        return entry.type == type && entry.object == object;
    });
    if (found != m_entries.end())
        m_entries.erase(found);
}

CallInfo& ci()
{
    // Never destroyed: static objects of other libraries still look things up while they die.
    static auto* registry = new CallInfo;
    return *registry;
}

} // namespace zoSupport
