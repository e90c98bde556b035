// The anchor of an object that stacks or scripts refer to. A database keeps one handle for each
// such object; when its last reference goes, it releases the object by the ownership of its class.
#pragma once

#include "Reflection/Object.h"

namespace zoRFL {

class Database;

class Handle {
public:
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void ref();
    void unref();

    int refs() const;
    bool owned() const;

    // The object, typed as its most derived registered class.
    Object getObject() const;

private:
    friend class Database;

    Handle(Database* database, Object object, const void* identity);
    ~Handle() = default;

    void destroy();

    Database* const m_database;
    const void* const m_identity; // the key in the database's handle table

    // Guarded by the database's object mutex.
    int m_refs = 0;
    Object m_object;
    bool m_owned = false;

    Handle* m_nextPostponed = nullptr; // see `destroy`
};

} // namespace zoRFL
