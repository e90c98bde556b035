// What reflection needs to know of a native type to handle its objects through `void*`: who owns
// them and what they really are. There is one policy for each declared type (see Declare.h).
#pragma once

#include "Keel/Containers.h"

namespace zoRFL::impl {

enum class Ownership : int {
    RefCounted = 0, // a handle holds one reference of the object's own count
    Deletable = 1,  // deleted with its handle, if the handle owns it
    Unmanaged = 2,  // never deleted by reflection
};

class TypeUtil {
public:
    virtual void ref(void* object) = 0;
    virtual void unref(void* object) = 0;
    virtual void acquire(void* object) = 0;
    virtual void release(void* object) = 0;

    virtual hy::TypeInfo getType() const = 0;
    virtual hy::TypeInfo getDynamicType(void* object) const = 0;
    virtual Ownership getOwnership() const = 0;

    // The address of the most derived object, which is the same through every polymorphic base.
    virtual void* getCompleteObject(void* object) const = 0;

protected:
    // Trivial, so that a policy stays usable while other statics are destroyed at exit.
    ~TypeUtil() = default;
};

} // namespace zoRFL::impl
