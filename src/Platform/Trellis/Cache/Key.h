// A typed handle to an entry of the cache, or the null key:
//
//     Key<ImageKeyData> key = Key<FilenameImageKeyData>::create(path, 0);
//     auto image = key.access()->getImage();
//
// Keys made from equal key data are equal and share one resource.
#pragma once

#include "Trellis/Cache/Manager.h"

#include <type_traits>

namespace hyKRCache {

template <class T>
class Key {
public:
    Key() = default;

    template <class Derived, std::enable_if_t<std::is_base_of_v<T, Derived>, int> = 0>
    Key(const Key<Derived>& other) : m_shim(other.getShim())
    {}

    template <class... Arguments>
    static Key create(Arguments&&... arguments)
    {
        auto data = hy::make<T>(std::forward<Arguments>(arguments)...);
        return Key(getKeyResourceManager().getShim(std::move(data), KeyType::Recreatable));
    }

    // The null key unless the other's data is a T.
    template <class Base>
    static Key cast(const Key<Base>& other)
    {
        return dynamic_cast<const T*>(other.getKeyData()) ? Key(other.getShim()) : Key();
    }

    explicit operator bool() const { return static_cast<bool>(m_shim); }
    const hy::Reference<Shim>& getShim() const { return m_shim; }
    T* getKeyData() const { return m_shim ? static_cast<T*>(m_shim->getKeyData()) : nullptr; }

    // The resource, as a T::ResourceType, made or paged in if need be; null for the null key. It
    // stays in memory while the result is held.
    auto access() const
    {
        using Result = typename T::ResourceType;
        const auto resource = m_shim ? m_shim->getManager().accessResource(m_shim) : nullptr;
        return hy::Reference<Result>(static_cast<Result*>(resource.get()));
    }

    auto operator->() const
    {
        if constexpr (std::is_void_v<typename T::Accessor>)
            return getKeyData();
        else
            return typename T::Accessor(*this);
    }

    // -1, 0 or 1, with the null key first.
    int compare(const Key& other) const
    {
        if (!m_shim || !other.m_shim)
            return compareValues(bool(m_shim), bool(other.m_shim));
        return m_shim->getKeyData()->compare(other.m_shim->getKeyData());
    }

    uint64_t hash() const { return m_shim ? m_shim->getKeyData()->hash() : 0; }

    friend bool operator==(const Key& a, const Key& b) { return a.m_shim == b.m_shim; }
    friend bool operator!=(const Key& a, const Key& b) { return !(a == b); }
    friend bool operator<(const Key& a, const Key& b) { return a.compare(b) < 0; }

private:
    explicit Key(hy::Reference<Shim> shim) : m_shim(std::move(shim)) {}

    hy::Reference<Shim> m_shim;
};

} // namespace hyKRCache
