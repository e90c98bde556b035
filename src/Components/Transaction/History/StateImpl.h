// A node of the history's tree. The tree owns it; once dropped from there, its references do.
#pragma once

#include "Transaction/History/Transaction.h"
#include "Transaction/State.h"

#include <memory>
#include <vector>

namespace zoTXN {

class Manager;

class StateImpl : public State {
public:
    StateImpl(Manager* manager, int tag) : State(tag), m_manager(manager) {}

    void ref() const override { ++m_refCount; }
    void unref() const override;
    bool isDeletable() const { return refs() == 0; }

    // Null once the state has been dropped from the tree.
    Manager* getMgr() const { return m_manager; }
    void clearMgr() { m_manager = nullptr; }

    StateImpl* previous() const { return parent ? parent->from : nullptr; }
    Transaction* openTransaction() const;

    Transaction* parent = nullptr; // leads into this state; null for the first

    // Those started in this state, oldest first. Only the last can be open.
    std::vector<std::unique_ptr<Transaction>> transactions;

private:
    Manager* m_manager;
};

} // namespace zoTXN
