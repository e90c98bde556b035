// Bases that give an object a reference count. Raising and dropping it is up to the derived class.
#pragma once

#include <atomic>
#include <cstdint>

namespace orvn {

// The count belongs to the object and not to its value, so it is never copied.
template <class Counter>
class BasicReferenceCount {
public:
    BasicReferenceCount() = default;
    BasicReferenceCount(const BasicReferenceCount&) {}
    BasicReferenceCount& operator=(const BasicReferenceCount&) { return *this; }
    virtual ~BasicReferenceCount() = default;

protected:
    mutable Counter m_count{0};
};

using ReferenceCount = BasicReferenceCount<int32_t>;
using ThreadSafeReferenceCount = BasicReferenceCount<std::atomic<int32_t>>;

} // namespace orvn
