#include "Transaction/Algorithms/MergeBulletins.h"

#include "Transaction/Algorithms/DeleteObject.h"
#include "Transaction/History/BulletinSet.h"

namespace zoTXN {
namespace {

enum Action { KeepOlder, KeepNewer, OlderWithNewerSnapshot, NewerWithOlderSnapshot, DropBoth };

// By the option, the older bulletin's type (rows) and the newer one's (columns), each in the order
// Created, Modified, Destroyed. In effect, the snapshot to keep is the earliest; rolled back, the
// latest.
constexpr Action kActions[2][3][3] = {
    {
        {KeepOlder, KeepOlder, DropBoth},
        {KeepOlder, KeepOlder, NewerWithOlderSnapshot},
        {KeepOlder, KeepOlder, KeepOlder},
    },
    {
        {KeepOlder, OlderWithNewerSnapshot, DropBoth},
        {KeepOlder, KeepNewer, KeepNewer},
        {KeepOlder, KeepOlder, KeepOlder},
    },
};

Action chooseAction(const Bulletin* older, const Bulletin& newer, MergeOption option)
{
    if (!older)
        return KeepNewer;
    return kActions[static_cast<int>(option)][static_cast<int>(older->getType())]
                   [static_cast<int>(newer.getType())];
}

} // namespace

void MergeBulletins::operator()(BulletinSet& older, BulletinSet& newer, MergeOption option) const
{
    for (const hy::Reference<Bulletin>& late : newer.getBulletins()) {
        Object* object = late->getObject();
        const hy::Reference<Bulletin> early = older.findBulletin(object);
        switch (chooseAction(early.get(), *late, option)) {
        case KeepOlder:
            break;
        case KeepNewer:
            older.replaceBulletin(late);
            break;
        case OlderWithNewerSnapshot:
            early->replaceSerialization(late->stealSerialization());
            break;
        case NewerWithOlderSnapshot:
            late->replaceSerialization(early->stealSerialization());
            older.replaceBulletin(late);
            break;
        case DropBoth:
            older.removeBulletin(object);
            m_batch.add(object);
            break;
        }
    }
    newer.clearBulletins();
}

} // namespace zoTXN
