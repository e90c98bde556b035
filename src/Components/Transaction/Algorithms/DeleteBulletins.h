// Empties a set of bulletins that is no longer needed, and dooms the objects that only it kept.
#pragma once

#include "Transaction/Algorithms/DeleteObject.h"
#include "Transaction/History/BulletinSet.h"

namespace zoTXN {

enum class DeleteOption {
    DeleteCreated,   // for a set that is rolled back
    DeleteDestroyed, // for a set that is in effect
};

class DeleteBulletins {
public:
    DeleteBulletins(DeletionBatch& batch, DeleteOption option)
        : m_batch(batch),
          m_doomed(option == DeleteOption::DeleteCreated ? Bulletin::Type::Created
                                                         : Bulletin::Type::Destroyed)
    {}

    void operator()(BulletinSet& set) const
    {
        for (const hy::Reference<Bulletin>& bulletin : set.getBulletins()) {
            if (bulletin->getType() == m_doomed)
                m_batch.add(bulletin->getObject());
        }
        set.clearBulletins();
    }

private:
    DeletionBatch& m_batch;
    Bulletin::Type m_doomed;
};

} // namespace zoTXN
