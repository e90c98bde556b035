// Undoes and redoes transactions.
#pragma once

#include "Transaction/Algorithms/Algorithm.h"
#include "Transaction/History/BulletinSet.h"

namespace zoTXN {

class StateImpl;

// A set of bulletins is rolled whole: after an exception, what was done of it is taken back.
class Roll : public Algorithm {
public:
    // `current` is the manager's own field, which follows the roll from state to state.
    Roll(MgrData& data, StateImpl*& current) : Algorithm(data), m_current(current) {}

    // Back to the nearest state that the two have in common, then forward. `target` must be in the
    // same tree as the current state.
    void rollToState(StateImpl* target);

    // Undoes one level of the open transaction.
    void rollBack(BulletinSet& set);

private:
    using Bulletins = std::vector<hy::Reference<Bulletin>>;

    void stepTo(StateImpl* neighbour);
    Bulletins apply(BulletinSet& set, bool undo);
    void apply(Bulletin& bulletin, bool undo);
    void switchState(Bulletin& bulletin, bool undo);
    void serializeAndClear(Bulletin& bulletin);
    void restoreAndClearSerialization(Bulletin& bulletin, bool undo);
    void notifyObjects(const BulletinSet& set, const Bulletins& applied, bool undo);

    StateImpl*& m_current;
};

} // namespace zoTXN
