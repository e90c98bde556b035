#include "Transaction/Algorithms/Roll.h"

#include "Transaction/Algorithms/Snapshots.h"
#include "Transaction/History/MgrData.h"
#include "Transaction/History/StateImpl.h"

#include <algorithm>
#include <unordered_set>

namespace zoTXN {
namespace {

// Climbs from both ends in turn, so that a short roll never looks at a long history.
StateImpl* commonAncestor(StateImpl* climber, StateImpl* other)
{
    std::unordered_set<StateImpl*> visited;
    while (visited.insert(climber).second) {
        climber = climber->previous();
        if (other)
            std::swap(climber, other);
    }
    return climber;
}

std::vector<hy::Reference<StateImpl>> pathBetween(StateImpl* start, StateImpl* target)
{
    StateImpl* const meeting = commonAncestor(start, target);
    std::vector<hy::Reference<StateImpl>> path;
    for (StateImpl* state = start; state != meeting; state = state->previous())
        path.emplace_back(state);
    path.emplace_back(meeting);
    const auto turn = static_cast<ptrdiff_t>(path.size());
    for (StateImpl* state = target; state != meeting; state = state->previous())
        path.emplace_back(state);
    std::reverse(path.begin() + turn, path.end());
    return path;
}

bool takesObjectOut(const Bulletin& bulletin, bool undo)
{
    return bulletin.getType() == (undo ? Bulletin::Type::Created : Bulletin::Type::Destroyed);
}

// An object's hook may have deleted another object, whose bulletin has then left the set.
bool isStillIn(const BulletinSet& set, const hy::Reference<Bulletin>& bulletin)
{
    return set.findBulletin(bulletin->getObject()) == bulletin;
}

} // namespace

void Roll::rollToState(StateImpl* target)
{
    // The references keep the path whole whatever the objects' hooks release. Dropping them at the
    // end offers the state that was left for deletion.
    const std::vector<hy::Reference<StateImpl>> path = pathBetween(m_current, target);
    for (size_t i = 1; i < path.size(); ++i)
        stepTo(path[i].get());
}

void Roll::rollBack(BulletinSet& set)
{
    notifyObjects(set, apply(set, true), true);
}

void Roll::stepTo(StateImpl* neighbour)
{
    const bool undo = neighbour == m_current->previous();
    Transaction& transaction = *(undo ? m_current : neighbour)->parent;
    const Bulletins applied = apply(transaction.getBulletinSet(), undo);
    transaction.rolledBack = undo;
    m_current = neighbour;
    notifyObjects(transaction.getBulletinSet(), applied, undo);
}

Roll::Bulletins Roll::apply(BulletinSet& set, bool undo)
{
    Bulletins applied;
    try {
        for (const hy::Reference<Bulletin>& bulletin : set.getBulletins()) {
            if (isStillIn(set, bulletin)) {
                apply(*bulletin, undo);
                applied.push_back(bulletin);
            }
        }
    } catch (...) {
        for (const hy::Reference<Bulletin>& bulletin : applied) {
            if (isStillIn(set, bulletin))
                apply(*bulletin, !undo);
        }
        throw;
    }
    return applied;
}

void Roll::apply(Bulletin& bulletin, bool undo)
{
    if (bulletin.getType() == Bulletin::Type::Modified) {
        switchState(bulletin, undo);
    } else if (takesObjectOut(bulletin, undo)) {
        serializeAndClear(bulletin);
        setExtant(bulletin.getObject(), false);
    } else {
        restoreAndClearSerialization(bulletin, undo);
        setExtant(bulletin.getObject(), true);
    }
}

void Roll::switchState(Bulletin& bulletin, bool undo)
{
    std::unique_ptr<Serialization> present = SerializeObject(m_data)(bulletin.getObject());
    restoreAndClearSerialization(bulletin, undo);
    bulletin.replaceSerialization(std::move(present));
}

void Roll::serializeAndClear(Bulletin& bulletin)
{
    bulletin.replaceSerialization(SerializeObject(m_data)(bulletin.getObject()));
    ClearObject{m_data}(bulletin.getObject());
}

void Roll::restoreAndClearSerialization(Bulletin& bulletin, bool undo)
{
    // There is none if Manager::setExtant went past the transaction without rolling it.
    if (const Serialization* snapshot = bulletin.getSerialization())
        RestoreObject{m_data}(bulletin.getObject(), *snapshot, undo);
    bulletin.replaceSerialization(nullptr);
}

void Roll::notifyObjects(const BulletinSet& set, const Bulletins& applied, bool undo)
{
    for (const hy::Reference<Bulletin>& bulletin : applied) {
        if (takesObjectOut(*bulletin, undo) || !isStillIn(set, bulletin))
            continue;
        m_data.noteModified(bulletin->getObject());
        objectModified(bulletin->getObject());
    }
}

} // namespace zoTXN
