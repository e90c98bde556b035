// The two classes to derive from in order to keep something in the cache: key data, which says what
// is wanted and how to make it, and the resource that is made.
#pragma once

#include "Keel/Reference.h"

#include <cstdint>
#include <functional>
#include <typeinfo>

namespace hyOS {
class IOStream;
}

namespace hyKRCache {

class Shim;

// Of a class's name, so the same in every run.
uint64_t typeHash(const std::type_info& type);

class Resource : public hy::ReferenceCount {
public:
    // A pinned resource is never evicted, like one that can only die on a certain OpenGL context.
    explicit Resource(bool pinned) : m_pinned(pinned) {}

    bool isPinned() const { return m_pinned; }

    // Bytes in memory. A page holds no more than this.
    virtual uint64_t onGetSize() const = 0;
    // Whether somebody holds the contents without holding the resource; it then stays.
    virtual bool onIsHeld() const { return false; }
    // Writes the contents and, only once every byte is written, frees them and returns true.
    virtual bool onSerialize(hyOS::IOStream&) { return false; }
    // Brings the contents back. After false the page is kept, and the next access tries again.
    virtual bool onDeserialize(hyOS::IOStream&) { return false; }

private:
    bool m_pinned;
};

class KeyVisitor {
public:
    virtual ~KeyVisitor() = default;
    virtual void visit(Shim& subKey) = 0;
};

class KeyData : public hy::ReferenceCount {
public:
    // A derived class may name what Key::access() returns, and a class that the key's arrow
    // operator makes from the key in place of pointing at the key data.
    using ResourceType = Resource;
    using Accessor = void;

    // The resource's size if it is known beforehand, so that the cache can make room first.
    virtual bool hasPredeterminedSize() const { return false; }
    virtual uint64_t getPredeterminedSize() const { return 0; }
    // True when the resource lives nowhere but in the cache: it is paged or kept, never discarded.
    virtual bool isResidential() const { return false; }
    // Names the entries that the resource is made from. Removing theirs removes this one's too.
    virtual void onVisitSubKeys(KeyVisitor&) const {}
    // The last key of the entry has gone.
    virtual void onKeyRemoved() {}
    // The resource was removed as out of date, not merely evicted: the next one may differ.
    virtual void onResourceCleared() {}
    // -1, 0 or 1. The other is always of this object's own class.
    virtual int onCompare(const KeyData* other) const = 0;
    virtual uint64_t onHash() const = 0;
    // May access other keys.
    virtual hy::Reference<Resource> onCreateResource() = 0;
    virtual void onInitializeResource(Resource&) {}

    uint64_t getTypeHash() const { return typeHash(typeid(*this)); }
    uint64_t hash() const { return onHash(); }
    // Orders by class, then by onCompare().
    int compare(const KeyData* other) const;
};

// -1, 0 or 1, for writing onCompare(). Orders pointers too.
template <class T>
int compareValues(const T& a, const T& b)
{
    return std::less<T>()(a, b) ? -1 : std::less<T>()(b, a) ? 1 : 0;
}

} // namespace hyKRCache
