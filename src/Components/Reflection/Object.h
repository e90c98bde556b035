// A native object as reflection sees it: an address and the policy of the type it is known as.
#pragma once

#include "Reflection/Declare.h"

#include <functional>

namespace zoRFL {

class Class;

class Object {
public:
    Object() = default;
    Object(void* address, impl::TypeUtil* typeUtil) : m_address(address), m_typeUtil(typeUtil) {}
    Object(void* address, const Class* cls);

    // Scripts know no `const`.
    template <class T>
    explicit Object(const T* object)
        : Object(const_cast<T*>(object), impl::TypedTypeUtil<T>::instance())
    {}

    void* getAddress() const { return m_address; }
    impl::TypeUtil* getTypeUtil() const { return m_typeUtil; }
    bool isNull() const { return m_address == nullptr; }

    hy::TypeInfo getType() const { return m_typeUtil->getType(); }
    hy::TypeInfo getDynamicType() const { return m_typeUtil->getDynamicType(m_address); }

    bool operator==(const Object& other) const { return m_address == other.m_address; }
    bool operator!=(const Object& other) const { return m_address != other.m_address; }
    bool operator<(const Object& other) const { return std::less<>()(m_address, other.m_address); }

private:
    void* m_address = nullptr;
    impl::TypeUtil* m_typeUtil = nullptr;
};

} // namespace zoRFL

ZO_REFLECT_VALUE(zoRFL::Object, "object");
