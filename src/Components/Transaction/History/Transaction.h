// An edge of the history's tree: what leads from one state to the next.
#pragma once

#include "Transaction/History/BulletinSet.h"

#include <memory>
#include <vector>

namespace zoTXN {

class DeletionBatch;
class StateImpl;

class Transaction {
public:
    explicit Transaction(StateImpl* start) : from(start) {}

    bool haveSubTransactions() const { return !m_subSets.empty(); }
    int numSubTransactions() const { return static_cast<int>(m_subSets.size()); }
    void pushSubTransaction() { m_subSets.push_back(std::make_unique<BulletinSet>()); }

    // Merges the innermost level into the one around it. Objects that neither needs go to `batch`.
    void popSubTransaction(DeletionBatch& batch);

    // That of the innermost level.
    BulletinSet& getBulletinSet() { return m_subSets.empty() ? m_bulletins : *m_subSets.back(); }

    StateImpl* const from;
    StateImpl* to = nullptr; // null while the transaction is open
    bool rolledBack = false;

private:
    std::vector<std::unique_ptr<BulletinSet>> m_subSets;
    BulletinSet m_bulletins;
};

} // namespace zoTXN
