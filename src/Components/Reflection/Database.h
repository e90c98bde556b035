// The registry through which scripts and the shell reach every library by name: the tree of
// namespaces with their classes and functions, and the handles of the objects that scripts hold.
//
// Registration is not locked and is complete before scripts run; handles may be taken and dropped
// on any thread. The database must outlive every stack, value, handle and callback that uses it.
#pragma once

#include "Keel/Reference.h"
#include "Keel/Thread/Mutex.h"
#include "Reflection/Class.h"
#include "Reflection/Exception.h"
#include "Reflection/Handle.h"
#include "Reflection/Namespace.h"

#include <cstddef>
#include <functional>
#include <map>
#include <unordered_map>

namespace zoRFL {

class Database {
public:
    using ErrorHandler = std::function<void(const Exception&)>;

    // A new database holds the classes of reflection itself.
    Database();
    ~Database();

    // The handler receives the errors of scripts that native code called.
    void setErrorHandler(ErrorHandler handler);
    void callErrorHandler(const Exception& exception) const;

    // These take ownership and create namespaces as needed. A repeated name replaces the earlier.
    void addFunction(const std::string& namespacePath, const std::string& name, Function* function);
    void addClass(Class* cls);

    // Links the class to its base, now or when the base is registered.
    void addBaseClass(Class* cls, const std::string& baseFullName);

    // Top-level namespaces; the one with the empty name holds the names without "::".
    const Members<Namespace>& getNamespaces() const { return m_namespaces.byName(); }
    Namespace* getNamespace(const std::string& name) const { return m_namespaces.find(name); }

    Class* getClass(const std::string& fullName) const;
    Class* getClass(hy::TypeInfo type) const;
    Class* getClass(Object object) const;

    // "namespace::function", or "namespace::Class::method" for a method of the class itself.
    Function* getFunction(const std::string& name) const;

    // The object as its most derived registered class; unchanged if it has no class.
    Object getDynamicObject(Object object) const;
    Class* findDynamicClass(Object object) const;

    // The object's address as the type; null unless it is of that type or a registered subclass.
    void* addressAs(Object object, hy::TypeInfo type) const;

    // The same for a declared class, where anything else, null too, is a type error.
    template <class T>
    T& objectAs(Object object) const
    {
        void* const address = addressAs(object, typeid(T));
        if (!address)
            throwTypeError("object");
        return *static_cast<T*>(address);
    }

    // Casts between unrelated classes are not supported: the result is always null.
    void* castObject(Object, hy::TypeInfo) const { return nullptr; }

    // The object's one handle; the caller of `resolveReffedHandle` owes it an `unref`.
    hy::Reference<Handle> resolve(Object object);
    Handle* resolveReffedHandle(Object object);

    // Whether a Deletable object dies with its handle, which the caller must be keeping alive.
    void own(Object object) { setOwned(object, true); }
    void disown(Object object) { setOwned(object, false); }

    std::size_t getHandleCount() const;
    hyThread::Mutex& getObjectMutex() const { return m_objectMutex; }

private:
    friend class Handle;

    // Where the registered part lies in objects of a type that is not registered itself.
    struct DynamicClass {
        Class* cls;
        std::ptrdiff_t offset; // bytes from the complete object
    };

    Namespace& findOrCreateNamespace(const std::string& path);
    Class* findRegisteredClass(hy::TypeInfo type) const;
    Object descendToDynamicClass(Object object, Class*& cls) const;
    void setOwned(Object object, bool owned);
    void onHandleDestroyed1(Handle* handle);
    void onHandleDestroyed2(Handle* handle, bool owned);

    // The cache mutex may be taken while the object mutex is held, never the reverse.
    mutable hyThread::Mutex m_objectMutex;
    std::unordered_map<const void*, Handle*> m_handles;
    mutable hyThread::Mutex m_cacheMutex;
    mutable std::map<hy::TypeInfo, DynamicClass> m_dynamicClasses;

    std::map<hy::TypeInfo, Class*> m_classesByType;
    std::multimap<std::string, Class*> m_waitingForBase;

    // Last, because they may hold handles and so must be destroyed first.
    impl::MemberTable<Namespace> m_namespaces;
    ErrorHandler m_errorHandler;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Database, Unmanaged);
