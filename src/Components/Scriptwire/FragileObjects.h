// Remembers which fragile objects, such as events, were handed to Lua during which call from native
// code. They are valid only for that call, so their userdata are cut when it ends.
#pragma once

#include "Reflection/Object.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace zoRFL {
class Database;
} // namespace zoRFL

namespace zoLC {

class FragileObjects {
public:
    explicit FragileObjects(zoRFL::Database* database) : m_database(database) {}

    void pushScope();
    void popScope();
    const std::set<zoRFL::Object>& objectsInCurrentScope() const { return m_scopes.back(); }

    // A fragile object is recorded in the innermost scope, if one is open and none has it already.
    void addObject(zoRFL::Object object);
    void removeObject(zoRFL::Object object);

    // A class is fragile when it, or any of its bases, is marked so.
    bool isFragile(zoRFL::Object object) const;
    bool isClassFragile(const zoRFL::Class* cls) const;

private:
    zoRFL::Database* m_database;
    std::vector<std::set<zoRFL::Object>> m_scopes;
    std::map<zoRFL::Object, std::size_t> m_scopeOfObject;
    mutable std::unordered_map<const zoRFL::Class*, bool> m_hasFragileBase;
};

} // namespace zoLC
