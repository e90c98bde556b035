// A type-erased forward iterator, through which an algorithm reads any kind of source. Copying one
// allocates, so algorithms keep theirs and advance them in place.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace QZFlow::Util {

template <class T, class Ref>
class IteratorProxyImpl {
public:
    virtual ~IteratorProxyImpl() = default;
    virtual Ref dereference() const = 0;
    virtual std::remove_const_t<T> take() = 0;
    virtual void increment() = 0;
    // `other` wraps the same kind of iterator, as both come from one source.
    virtual bool equals(const IteratorProxyImpl& other) const = 0;
    virtual std::unique_ptr<IteratorProxyImpl> clone() const = 0;
};

template <class Iterator, class = void>
constexpr bool kCanTake = false;
template <class Iterator>
constexpr bool kCanTake<Iterator, std::void_t<decltype(std::declval<Iterator&>().take())>> = true;

template <class T, class Ref, class Iterator>
class IteratorProxyImplSpec final : public IteratorProxyImpl<T, Ref> {
    using Base = IteratorProxyImpl<T, Ref>;

public:
    explicit IteratorProxyImplSpec(Iterator iterator) : m_iterator(std::move(iterator)) {}

    Ref dereference() const override { return *m_iterator; }

    std::remove_const_t<T> take() override
    {
        if constexpr (kCanTake<Iterator>)
            return m_iterator.take();
        else
            return *m_iterator;
    }

    void increment() override { ++m_iterator; }

    bool equals(const Base& other) const override
    {
        return m_iterator == static_cast<const IteratorProxyImplSpec&>(other).m_iterator;
    }

    std::unique_ptr<Base> clone() const override
    {
        return std::make_unique<IteratorProxyImplSpec>(m_iterator);
    }

private:
    Iterator m_iterator;
};

// Two empty proxies are equal, which makes an input that was never connected an empty stream.
template <class T, class Ref = T&>
class IteratorProxy {
public:
    IteratorProxy() = default;

    template <class Iterator, class = std::enable_if_t<!std::is_same_v<Iterator, IteratorProxy>>>
    explicit IteratorProxy(Iterator iterator)
        : m_impl(std::make_unique<IteratorProxyImplSpec<T, Ref, Iterator>>(std::move(iterator)))
    {}

    IteratorProxy(const IteratorProxy& other)
        : m_impl(other.m_impl ? other.m_impl->clone() : nullptr)
    {}
    IteratorProxy(IteratorProxy&&) noexcept = default;

    IteratorProxy& operator=(IteratorProxy other) noexcept
    {
        m_impl = std::move(other.m_impl);
        return *this;
    }

    Ref operator*() const { return m_impl->dereference(); }
    T* operator->() const { return &m_impl->dereference(); }

    // The current item by value, without a copy when this is the last reader to come to it.
    // Advance before reading again.
    std::remove_const_t<T> take() { return m_impl->take(); }

    IteratorProxy& operator++()
    {
        m_impl->increment();
        return *this;
    }

    bool operator==(const IteratorProxy& other) const
    {
        return m_impl && other.m_impl ? m_impl->equals(*other.m_impl) : m_impl == other.m_impl;
    }
    bool operator!=(const IteratorProxy& other) const { return !(*this == other); }

private:
    std::unique_ptr<IteratorProxyImpl<T, Ref>> m_impl;
};

} // namespace QZFlow::Util
