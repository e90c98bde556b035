// Declares native types to reflection: once for the whole system, at global scope, in a header
// that every user of the type includes.
//
//     ZO_REFLECT_CLASS(zoSLC::Slicer, Deletable);             crosses to scripts as an object
//     ZO_REFLECT_CLASS_AS(Key<KeyData>, "Key", Deletable);    the same, under a name of its own
//     ZO_REFLECT_VALUE(hyLinear::Point, "number[3]");         crosses by its `read` and `write`
#pragma once

#include "Reflection/TypeUtil.h"

#include <string>
#include <type_traits>
#include <typeinfo>

#define ZO_REFLECT_CLASS_AS(Type, fullName, ownership)                                             \
    template <>                                                                                    \
    struct zoRFL::impl::Declaration<Type> {                                                        \
        static constexpr bool kDeclared = true;                                                    \
        static constexpr const char* kFullName = fullName;                                         \
        static constexpr Ownership kOwnership = Ownership::ownership;                              \
    }

#define ZO_REFLECT_CLASS(Type, ownership) ZO_REFLECT_CLASS_AS(Type, #Type, ownership)

#define ZO_REFLECT_VALUE(Type, name)                                                               \
    template <>                                                                                    \
    struct zoRFL::TypeName<Type> {                                                                 \
        static std::string get() { return name; }                                                  \
    }

namespace zoRFL {

namespace impl {

template <class T>
struct Declaration {
    static constexpr bool kDeclared = false;
};

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
constexpr bool kIsDeclared = Declaration<Bare<T>>::kDeclared;

template <class T>
using IfDeclared = std::enable_if_t<kIsDeclared<T>>;

template <class T>
class TypedTypeUtil final : public TypeUtil {
    static_assert(kIsDeclared<T>, "declare the class with ZO_REFLECT_CLASS");

public:
    static TypeUtil* instance()
    {
        static TypedTypeUtil policy;
        return &policy;
    }

    void ref([[maybe_unused]] void* object) override
    {
        if constexpr (kOwnership == Ownership::RefCounted)
            static_cast<T*>(object)->ref();
    }

    void unref([[maybe_unused]] void* object) override
    {
        if constexpr (kOwnership == Ownership::RefCounted)
            static_cast<T*>(object)->unref();
    }

    void acquire(void* object) override { ref(object); }

    void release(void* object) override
    {
        if constexpr (kOwnership == Ownership::Deletable)
            delete static_cast<T*>(object);
        else
            unref(object);
    }

    hy::TypeInfo getType() const override { return typeid(T); }
    hy::TypeInfo getDynamicType(void* object) const override
    {
        return typeid(*static_cast<T*>(object));
    }
    Ownership getOwnership() const override { return kOwnership; }

    void* getCompleteObject(void* object) const override
    {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<void*>(static_cast<T*>(object));
        else
            return object;
    }

private:
    static constexpr Ownership kOwnership = Declaration<T>::kOwnership;
};

} // namespace impl

// The name of a type in signatures. Specialise it, fully with ZO_REFLECT_VALUE or partially for a
// template, next to the type's `read` and `write`.
template <class T>
struct TypeName {
    static std::string get()
    {
        if constexpr (std::is_arithmetic_v<T>) {
            return std::is_same_v<T, bool> ? "boolean" : "number";
        } else {
            static_assert(impl::kIsDeclared<T>,
                          "include the type's conversions, or declare it with ZO_REFLECT_CLASS");
            return impl::Declaration<T>::kFullName;
        }
    }
};

template <class T>
std::string typeName()
{
    return TypeName<impl::Bare<T>>::get();
}

} // namespace zoRFL

ZO_REFLECT_VALUE(void, "void");
