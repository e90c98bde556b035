// Intrusive reference counting: the count lives in the object, `hy::Reference` holds one count.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace hy {

// Base of counted objects. The count starts at 0, also in a copy; an object that was never put in a
// reference may live on the stack or be deleted directly.
template <class Counter>
class BasicReferenceCount {
public:
    BasicReferenceCount() = default;
    BasicReferenceCount(const BasicReferenceCount&) {}
    BasicReferenceCount& operator=(const BasicReferenceCount&) { return *this; }
    virtual ~BasicReferenceCount() = default;

    void ref() const { ++m_count; }
    void unref() const
    {
        if (--m_count == 0)
            destroy();
    }
    int refCount() const { return m_count; }

private:
    // Out of line, so that releasing stays small and the compiler sees no use after a free.
    [[gnu::noinline]] void destroy() const { delete this; }

    mutable Counter m_count{0};
};

// For objects that one thread uses at a time.
using ReferenceCount = BasicReferenceCount<int>;

// The base of a class's private record, which copies of the class may share through a Reference.
class ImplBase : public ReferenceCount {
protected:
    ImplBase() = default;
};

// A nullable holder of anything with `ref() const` and `unref() const`.
template <class T>
class Reference {
public:
    Reference() = default;
    Reference(std::nullptr_t) {}
    Reference(T* object) : m_object(object)
    {
        if (m_object)
            m_object->ref();
    }
    Reference(const Reference& other) : Reference(other.m_object) {}
    Reference(Reference&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Reference(Reference<U> other) : m_object(std::exchange(other.m_object, nullptr))
    {}
    ~Reference()
    {
        if (m_object)
            m_object->unref();
    }

    // The old object is released last, so its destructor already sees the new one here.
    Reference& operator=(Reference other) noexcept
    {
        swap(other);
        return *this;
    }
    void swap(Reference& other) noexcept { std::swap(m_object, other.m_object); }
    void reset() { *this = nullptr; }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    friend bool operator==(const Reference& a, const T* b) { return a.m_object == b; }
    friend bool operator!=(const Reference& a, const T* b) { return a.m_object != b; }

private:
    template <class U>
    friend class Reference;

    T* m_object = nullptr;
};

template <class T, class U>
bool operator==(const Reference<T>& a, const Reference<U>& b)
{
    return a.get() == b.get();
}

template <class T, class U>
bool operator!=(const Reference<T>& a, const Reference<U>& b)
{
    return a.get() != b.get();
}

template <class T>
bool operator<(const Reference<T>& a, const Reference<T>& b)
{
    return std::less<T*>()(a.get(), b.get());
}

template <class T, class... Args>
Reference<T> make(Args&&... args)
{
    return Reference<T>(new T(std::forward<Args>(args)...));
}

// Null when the object is of another class.
template <class T, class U>
Reference<T> dynamicCast(const Reference<U>& reference)
{
    return dynamic_cast<T*>(reference.get());
}

} // namespace hy

namespace hyThread {

// For objects shared between threads.
using ReferenceCount = hy::BasicReferenceCount<std::atomic<int>>;

} // namespace hyThread

template <class T>
struct std::hash<hy::Reference<T>> {
    size_t operator()(const hy::Reference<T>& reference) const
    {
        return std::hash<T*>()(reference.get());
    }
};
