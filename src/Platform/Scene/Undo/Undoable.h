// A value of an attribute whose changes can be undone.
//
// Each value that it takes is a tracked object of its own that never changes, and the owner records
// only which one is current. So a snapshot is a few addresses, however large the mesh behind them.
#pragma once

#include "Scene/Object.h"

namespace zoDMD {

template <class T>
class Undoable {
public:
    // `bytes` is what the value holds outside itself, which the history counts against its limit.
    Undoable(Attribute& attribute, T value, size_t bytes = 0)
        : m_owner(*attribute.owner()), m_slot(m_owner.m_values.size())
    {
        m_owner.m_values.push_back(hy::make<Version>(m_owner, std::move(value), bytes));
    }
    Undoable(const Undoable&) = delete;
    Undoable& operator=(const Undoable&) = delete;

    // The default value while the owner is removed.
    const T& get() const
    {
        static const T none{};
        const auto& values = m_owner.m_values;
        return m_slot < values.size() ? static_cast<const Version&>(*values[m_slot]).value : none;
    }

    void set(T value, size_t bytes = 0)
    {
        if (m_slot >= m_owner.m_values.size())
            return;
        zoDMA::Transaction transaction(m_owner.history());
        m_owner.txnWillChange();
        m_owner.m_values[m_slot] = hy::make<Version>(m_owner, std::move(value), bytes);
        transaction.commit();
    }

private:
    struct Version : zoTXN::RefCountedObject {
        Version(Object& owner, T content, size_t heldBytes)
            : RefCountedObject(owner.txnManager()), value(std::move(content)), bytes(heldBytes)
        {}
        void onTxnGetSize(zoTXN::ObjectSize& size) const override
        {
            size.add(sizeof value + bytes);
            RefCountedObject::onTxnGetSize(size);
        }

        const T value;
        const size_t bytes;
    };

    Object& m_owner;
    size_t m_slot;
};

} // namespace zoDMD
