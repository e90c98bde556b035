// A point in the history to which the objects can be returned. Holding a hy::Reference to it is
// what tells the manager to keep it.
#pragma once

namespace zoTXN {

class State {
public:
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    virtual void ref() const = 0;
    virtual void unref() const = 0;
    int refs() const { return m_refCount; }

    // Unique among the states of one history; the tag of a removed state is used again.
    int getTag() const { return m_tag; }

protected:
    explicit State(int tag) : m_tag(tag) {}

    mutable int m_refCount = 0;

private:
    int m_tag;
};

} // namespace zoTXN
