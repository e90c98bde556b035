// Prunes the history's tree.
#pragma once

#include "Transaction/Algorithms/DeleteObject.h"

namespace zoTXN {

class StateImpl;

class DeleteStates : public Algorithm {
public:
    // The two states are the manager's own fields, which are kept up to date.
    DeleteStates(MgrData& data, StateImpl*& first, StateImpl*& current)
        : Algorithm(data), m_first(first), m_current(current), m_batch(data)
    {}

    // Removes the state if nothing needs it, and then whatever was needed only for its sake.
    void deleteState(StateImpl* state);

    // States that are still referenced live on as handles without a manager.
    void deleteAllStates();

private:
    bool isUnwanted(const StateImpl* state) const;
    void removeLeaf(StateImpl* state);
    void mergeAway(StateImpl* state);
    void dropFirstState();
    void deleteBulletins(Transaction& transaction);
    void delState(StateImpl* state);

    StateImpl*& m_first;
    StateImpl*& m_current;
    DeletionBatch m_batch;
};

} // namespace zoTXN
