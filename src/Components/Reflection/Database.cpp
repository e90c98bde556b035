#include "Reflection/Database.h"

#include "Reflection/Exposures/BuiltinTypes.h"
#include "Reflection/Names.h"

#include <algorithm>
#include <utility>

namespace zoRFL {

namespace {

void link(Class* cls, Class* base)
{
    cls->addBase(base);
    base->addSubClass(cls);
}

char* completeObject(Object object)
{
    return static_cast<char*>(object.getTypeUtil()->getCompleteObject(object.getAddress()));
}

} // namespace

Database::Database()
{
    exposeBuiltinTypes(this);
}

Database::~Database() = default;

void Database::setErrorHandler(ErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

void Database::callErrorHandler(const Exception& exception) const
{
    if (m_errorHandler)
        m_errorHandler(exception);
}

Namespace& Database::findOrCreateNamespace(const std::string& path)
{
    const std::vector<std::string> components = impl::split(path);
    const std::string first = components.empty() ? std::string() : components.front();

    Namespace* current = getNamespace(first);
    if (!current) {
        current = new Namespace(impl::split(first));
        m_namespaces.add(first, current);
    }
    for (std::size_t i = 1; i < components.size(); ++i) {
        Namespace* child = current->findNamespace(components[i]);
        if (!child) {
            child = new Namespace({components.begin(), components.begin() + i + 1});
            current->addNamespace(child);
        }
        current = child;
    }
    return *current;
}

void Database::addFunction(const std::string& namespacePath, const std::string& name,
                           Function* function)
{
    findOrCreateNamespace(namespacePath).addFunction(name, function);
}

void Database::addClass(Class* cls)
{
    findOrCreateNamespace(cls->getNamespace()).addClass(cls);
    m_classesByType[cls->getType()] = cls;

    const auto [first, last] = m_waitingForBase.equal_range(cls->getFullName());
    for (auto waiting = first; waiting != last; ++waiting)
        link(waiting->second, cls);
    m_waitingForBase.erase(first, last);
}

void Database::addBaseClass(Class* cls, const std::string& baseFullName)
{
    if (Class* base = getClass(baseFullName))
        link(cls, base);
    else
        m_waitingForBase.emplace(baseFullName, cls);
}

Class* Database::getClass(const std::string& fullName) const
{
    const std::vector<std::string> components = impl::split(fullName);
    if (components.empty())
        return nullptr;

    const Namespace* scope = getNamespace(components.size() == 1 ? "" : components.front());
    for (std::size_t i = 1; scope && i + 1 < components.size(); ++i)
        scope = scope->findNamespace(components[i]);
    return scope ? scope->findClass(components.back()) : nullptr;
}

Class* Database::findRegisteredClass(hy::TypeInfo type) const
{
    const auto found = m_classesByType.find(type);
    return found == m_classesByType.end() ? nullptr : found->second;
}

Class* Database::getClass(hy::TypeInfo type) const
{
    if (Class* registered = findRegisteredClass(type))
        return registered;

    const hyThread::MutexOp lock(m_cacheMutex);
    const auto cached = m_dynamicClasses.find(type);
    return cached == m_dynamicClasses.end() ? nullptr : cached->second.cls;
}

Class* Database::getClass(Object object) const
{
    return object.getTypeUtil() ? getClass(object.getType()) : nullptr;
}

Function* Database::getFunction(const std::string& name) const
{
    const std::vector<std::string> components = impl::split(name);
    const Namespace* scope = components.size() < 2 ? nullptr : getNamespace(components[0]);
    if (!scope)
        return nullptr;
    if (components.size() == 2)
        return scope->findFunction(components[1]);

    const Class* cls = scope->findClass(components[1]);
    if (!cls)
        return nullptr;
    const auto method = cls->getMethods().find(components[2]);
    return method == cls->getMethods().end() ? nullptr : method->second;
}

// Walks from the object's static class down through the first subclass that claims it each time.
Object Database::descendToDynamicClass(Object object, Class*& cls) const
{
    cls = object.getTypeUtil() ? findRegisteredClass(object.getType()) : nullptr;
    while (cls) {
        const std::vector<Class*>& candidates = cls->getSubClasses();
        const auto match = std::find_if(candidates.begin(), candidates.end(), [&](Class* subClass) {
            return subClass->isA(object.getAddress(), cls, true);
        });
        if (match == candidates.end())
            break;
        object = Object((*match)->addressFromBase(object.getAddress(), *cls), *match);
        cls = *match;
    }
    return object;
}

Class* Database::findDynamicClass(Object object) const
{
    Class* cls = nullptr;
    descendToDynamicClass(object, cls);
    return cls;
}

Object Database::getDynamicObject(Object object) const
{
    if (object.isNull())
        return object;

    const hy::TypeInfo type = object.getDynamicType();
    char* const complete = completeObject(object);
    if (const Class* registered = findRegisteredClass(type))
        return {complete, registered};

    const hyThread::MutexOp lock(m_cacheMutex);
    if (const auto cached = m_dynamicClasses.find(type); cached != m_dynamicClasses.end())
        return {complete + cached->second.offset, cached->second.cls};

    Class* cls = nullptr;
    const Object found = descendToDynamicClass(object, cls);
    if (cls)
        m_dynamicClasses[type] = {cls, static_cast<char*>(found.getAddress()) - complete};
    return found;
}

void* Database::addressAs(Object object, hy::TypeInfo type) const
{
    if (object.isNull() || object.getType() == type)
        return object.getAddress();

    const auto asBase = [&](Object typed) -> void* {
        const Class* cls = findRegisteredClass(typed.getType());
        return cls ? cls->addressAs(typed.getAddress(), type) : nullptr;
    };
    void* const address = asBase(object);
    return address ? address : asBase(getDynamicObject(object));
}

Handle* Database::resolveReffedHandle(Object object)
{
    const Object typed = getDynamicObject(object);
    const void* const identity = object.isNull() ? nullptr : completeObject(object);

    Handle* handle = nullptr;
    Object previous = typed;
    {
        const hyThread::MutexOp lock(m_objectMutex);
        Handle*& entry = m_handles[identity];
        if (!entry) {
            entry = new Handle(this, typed, identity);
            if (!typed.isNull())
                typed.getTypeUtil()->acquire(typed.getAddress());
        } else if (!typed.isNull() && !entry->m_owned) {
            // An owned object keeps its type: it must be deleted as what it was made as.
            previous = std::exchange(entry->m_object, typed);
        }
        handle = entry;
        ++handle->m_refs;
    }

    if (previous.getTypeUtil() != typed.getTypeUtil()) {
        typed.getTypeUtil()->ref(typed.getAddress());
        previous.getTypeUtil()->unref(previous.getAddress());
    }
    return handle;
}

hy::Reference<Handle> Database::resolve(Object object)
{
    hy::Reference<Handle> handle(resolveReffedHandle(object));
    handle->unref();
    return handle;
}

void Database::setOwned(Object object, bool owned)
{
    const hy::Reference<Handle> handle = resolve(object);
    const hyThread::MutexOp lock(m_objectMutex);
    handle->m_owned = owned;
}

std::size_t Database::getHandleCount() const
{
    const hyThread::MutexOp lock(m_objectMutex);
    return m_handles.size();
}

void Database::onHandleDestroyed1(Handle* handle)
{
    m_handles.erase(handle->m_identity);
}

void Database::onHandleDestroyed2(Handle* handle, bool owned)
{
    const Object object = handle->m_object;
    if (object.isNull())
        return;
    if (owned || object.getTypeUtil()->getOwnership() != impl::Ownership::Deletable)
        object.getTypeUtil()->release(object.getAddress());
}

} // namespace zoRFL
