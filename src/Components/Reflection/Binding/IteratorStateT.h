// The state of a script's loop over a native vector, map or set.
//
// A script may change the container in the middle of its loop, so the state keeps no native
// iterator: its position is an index or a key, which is looked up again at each step.
#pragma once

#include "Reflection/Exception.h"
#include "Reflection/Handle.h"
#include "Reflection/Iterator.h"

#include <optional>

namespace zoRFL::impl {

template <class Container, class = void>
class Position {
public:
    explicit Position(const Container& container) : m_end(container.size()) {}

    auto find(const Container& container) const
    {
        const bool inside = m_index < m_end && m_index < container.size();
        return inside ? container.begin() + static_cast<std::ptrdiff_t>(m_index) : container.end();
    }

    void advance(const Container&) { ++m_index; }

private:
    std::size_t m_index = 0;
    std::size_t m_end; // what the loop itself appends is not visited
};

template <class Container>
class Position<Container, std::void_t<typename Container::key_type>> {
public:
    explicit Position(const Container& container) { moveTo(container.begin(), container); }

    auto find(const Container& container) const
    {
        return m_key ? container.lower_bound(*m_key) : container.end();
    }

    void advance(const Container& container) { moveTo(std::next(find(container)), container); }

private:
    using Key = typename Container::key_type;

    void moveTo(typename Container::const_iterator element, const Container& container)
    {
        if (element == container.end())
            m_key.reset();
        else if constexpr (std::is_same_v<Key, typename Container::value_type>)
            m_key = *element;
        else
            m_key = element->first;
    }

    std::optional<Key> m_key;
};

// `Source` is a const reference to a container of the object, or a container made for this loop.
template <class Source>
class IteratorStateT final : public IteratorState {
public:
    using Container = Bare<Source>;

    IteratorStateT(hy::Reference<Handle> owner, Source container)
        : m_owner(std::move(owner)), m_container(std::forward<Source>(container)),
          m_position(m_container)
    {}

    static typename Container::const_reference dereference(IteratorState* anyState)
    {
        const auto* state = dynamic_cast<const IteratorStateT*>(anyState);
        if (!state)
            throwTypeError("object");
        if (!state->valid())
            throw Exception("The iteration has no current item");
        return *state->m_position.find(state->m_container);
    }

private:
    bool onValid() const override { return m_position.find(m_container) != m_container.end(); }

    void onNext() override
    {
        if (onValid())
            m_position.advance(m_container);
    }

    hy::Reference<Handle> m_owner;
    const Source m_container;
    Position<Container> m_position;
};

} // namespace zoRFL::impl
