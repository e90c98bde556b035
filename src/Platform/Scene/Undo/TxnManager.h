// The document's undo history: a row of steps over the one transaction manager.
//
//     zoDMA::Transaction transaction(txnManager);
//     transform.setObjToWorld(moved);
//     transaction.commit();
#pragma once

#include "Keel/Signal.h"
#include "Transaction/Manager.h"

#include <deque>

namespace zoDMA {

// Must outlive every tracked object.
class TxnManager {
public:
    TxnManager();
    ~TxnManager();

    zoTXN::Manager& get() { return m_manager; }

    // Transactions nest. The outermost becomes one undo step, unless it changed nothing.
    void start();
    void commit();
    void abort();

    // There is nothing to undo or redo while a transaction is open.
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    // Forgets all steps; the present state counts as saved.
    void clear();
    void markSaved();
    bool isModified() const { return m_savedStep != m_currentStep; }

    // The oldest steps are dropped while the history holds more than this; the last one stays.
    void setMemoryLimit(uint64_t bytes) { m_memoryLimit = bytes; }

    // After every change to the steps, to the current one or to the saved one.
    hyRTB::SignalBase sigHistoryChanged;
    // As the outermost transaction is about to be committed with changes. What is changed here
    // belongs to the same step.
    hyRTB::SignalBase sigClosing;

private:
    void rollTo(std::ptrdiff_t step);
    void dropOldSteps();

    static constexpr std::ptrdiff_t kNoStep = -1;

    zoTXN::Manager m_manager;
    std::deque<hy::Reference<zoTXN::State>> m_steps; // the manager merges away states not held here
    std::ptrdiff_t m_currentStep = 0;
    std::ptrdiff_t m_savedStep = 0; // negative once that step is gone
    int m_openTransactions = 0;
    uint64_t m_memoryLimit = 512 << 20;
};

// A transaction that is aborted unless it is committed.
class Transaction {
public:
    explicit Transaction(TxnManager& manager) : m_manager(&manager) { manager.start(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction()
    {
        if (m_manager)
            m_manager->abort();
    }

    void commit() { std::exchange(m_manager, nullptr)->commit(); }

private:
    TxnManager* m_manager;
};

} // namespace zoDMA
