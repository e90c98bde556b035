#include "Transaction/Algorithms/DeleteStates.h"

#include "Transaction/Algorithms/DeleteBulletins.h"
#include "Transaction/Algorithms/MergeBulletins.h"
#include "Transaction/History/MgrData.h"
#include "Transaction/History/StateImpl.h"

#include <algorithm>

namespace zoTXN {

void DeleteStates::deleteState(StateImpl* state)
{
    while (state != m_first && isUnwanted(state)) {
        StateImpl* previous = state->previous();
        if (state->transactions.empty())
            removeLeaf(state);
        else
            mergeAway(state);
        state = previous;
    }
    // The current state lies beyond a first state that is unwanted, so one transaction leaves it.
    while (isUnwanted(m_first))
        dropFirstState();
    m_batch.deleteObjects();
}

void DeleteStates::deleteAllStates()
{
    std::vector<StateImpl*> stack{m_first};
    m_first = m_current = nullptr;
    while (!stack.empty()) {
        StateImpl* state = stack.back();
        stack.pop_back();
        for (const std::unique_ptr<Transaction>& transaction : state->transactions) {
            while (transaction->haveSubTransactions())
                transaction->popSubTransaction(m_batch);
            deleteBulletins(*transaction);
            if (transaction->to)
                stack.push_back(transaction->to);
        }
        delState(state);
    }
    m_batch.deleteObjects();
}

bool DeleteStates::isUnwanted(const StateImpl* state) const
{
    return state != m_current && state->isDeletable() && state->transactions.size() < 2;
}

void DeleteStates::removeLeaf(StateImpl* state)
{
    Transaction* into = state->parent;
    deleteBulletins(*into);
    auto& siblings = into->from->transactions;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [&](const auto& sibling) { return sibling.get() == into; }));
    delState(state);
}

void DeleteStates::mergeAway(StateImpl* state)
{
    Transaction& into = *state->parent;
    Transaction& outOf = *state->transactions.front();
    MergeBulletins{m_batch}(into.getBulletinSet(), outOf.getBulletinSet(),
                            into.rolledBack ? MergeOption::MergeRolledBack
                                            : MergeOption::MergeInEffect);
    into.to = outOf.to;
    into.to->parent = &into;
    delState(state);
}

void DeleteStates::dropFirstState()
{
    Transaction& outOf = *m_first->transactions.front();
    deleteBulletins(outOf);
    outOf.to->parent = nullptr;
    delState(std::exchange(m_first, outOf.to));
}

void DeleteStates::deleteBulletins(Transaction& transaction)
{
    const DeleteOption option =
        transaction.rolledBack ? DeleteOption::DeleteCreated : DeleteOption::DeleteDestroyed;
    DeleteBulletins(m_batch, option)(transaction.getBulletinSet());
}

// The transactions that start in the state go with it.
void DeleteStates::delState(StateImpl* state)
{
    m_data.tags().freeTag(state->getTag());
    state->clearMgr();
    state->parent = nullptr;
    state->transactions.clear();
    if (state->isDeletable())
        delete state;
}

} // namespace zoTXN
