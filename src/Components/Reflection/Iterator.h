// A member that scripts loop over:
//
//     for (state = initializer(object); state.valid(); state.next())
//         element = dereference(state)
#pragma once

#include "Keel/Reference.h"
#include "Reflection/Function.h"

#include <memory>

namespace zoRFL {

class IteratorState : public hyThread::ReferenceCount {
public:
    void next() { onNext(); }
    bool valid() const { return onValid(); }

protected:
    virtual void onNext() = 0;
    virtual bool onValid() const = 0;
};

class Iterator {
public:
    // Takes ownership of both.
    Iterator(Function* initializer, Function* dereference)
        : m_initializer(initializer), m_dereference(dereference)
    {}

    Function* getInitializer() const { return m_initializer.get(); }
    Function* getDereference() const { return m_dereference.get(); }

private:
    std::unique_ptr<Function> m_initializer;
    std::unique_ptr<Function> m_dereference;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Iterator, Unmanaged);
ZO_REFLECT_CLASS(zoRFL::IteratorState, RefCounted);
