/*
 * Closes a level by popping it first, so that getBulletinSet() then yields the level around it as
 * the merge's target.
 */
#include "Transaction/History/Transaction.h"

#include "Transaction/Algorithms/MergeBulletins.h"

namespace zoTXN {

void Transaction::popSubTransaction(DeletionBatch& batch)
{
    const std::unique_ptr<BulletinSet> inner = std::move(m_subSets.back());
    m_subSets.pop_back();
    MergeBulletins{batch}(getBulletinSet(), *inner, MergeOption::MergeInEffect);
}

} // namespace zoTXN
