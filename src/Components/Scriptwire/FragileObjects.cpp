/*
 * Keeps two views of the same records: a set of objects for each open scope, and the scope number
 * of each object. Adding, removing and popping change both together, so an object is in at most
 * one scope.
 */
#include "Scriptwire/FragileObjects.h"

#include "Reflection/Database.h"

#include <algorithm>

namespace zoLC {

void FragileObjects::pushScope()
{
    m_scopes.emplace_back();
}

void FragileObjects::popScope()
{
    for (const zoRFL::Object& object : m_scopes.back())
        m_scopeOfObject.erase(object);
    m_scopes.pop_back();
}

void FragileObjects::addObject(zoRFL::Object object)
{
    if (m_scopes.empty() || !isFragile(object))
        return;
    // An object recorded in scope 0 and handed out again in scope 1 stays in 0, so its record
    // outlives the inner pop.
    if (m_scopeOfObject.emplace(object, m_scopes.size() - 1).second)
        m_scopes.back().insert(object);
}

void FragileObjects::removeObject(zoRFL::Object object)
{
    const auto recorded = m_scopeOfObject.find(object);
    if (recorded == m_scopeOfObject.end())
        return;
    m_scopes[recorded->second].erase(object);
    m_scopeOfObject.erase(recorded);
}

bool FragileObjects::isFragile(zoRFL::Object object) const
{
    const zoRFL::Class* cls = m_database->getClass(object);
    return cls && isClassFragile(cls);
}

bool FragileObjects::isClassFragile(const zoRFL::Class* cls) const
{
    if (cls->isFragile())
        return true;
    // Only the answer from the bases is kept; the class's own mark is read each time.
    if (const auto known = m_hasFragileBase.find(cls); known != m_hasFragileBase.end())
        return known->second;

    const bool inherited = std::any_of(cls->getBases().begin(), cls->getBases().end(),
                                       [&](const auto* base) { return isClassFragile(base); });
    return m_hasFragileBase[cls] = inherited;
}

} // namespace zoLC
