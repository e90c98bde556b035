/*
 * Turns what objects report into bulletins, and committed transactions into states. A report goes
 * into the innermost level's set, and only while isTransacting(). Commit links a new state to the
 * open transaction and makes it current; the rolls run under m_rolling, which keeps the objects'
 * hooks from recording or from starting a transaction. The transaction ID ties this to Object: one
 * whose stamp differs from the ID reports its next change.
 */
#include "Transaction/Manager.h"

#include "Transaction/Algorithms/DeleteBulletins.h"
#include "Transaction/Algorithms/DeleteObject.h"
#include "Transaction/Algorithms/DeleteStates.h"
#include "Transaction/Algorithms/Roll.h"
#include "Transaction/Algorithms/Snapshots.h"
#include "Transaction/History/DebugString.h"
#include "Transaction/History/MgrData.h"
#include "Transaction/History/StateImpl.h"
#include "Transaction/RefCountedObject.h"

namespace zoTXN {
namespace {

// Clears the flag on an exception too. It sets false and not the former value, so scopes must not
// nest; the callers first check that nothing is rolling.
class RollingScope {
public:
    explicit RollingScope(bool& rolling) : m_rolling(rolling) { m_rolling = true; }
    ~RollingScope() { m_rolling = false; }

private:
    bool& m_rolling;
};

} // namespace

Manager::Manager()
{
    initialize();
}

Manager::~Manager()
{
    uninitialize();
}

void Manager::initialize()
{
    uninitialize();
    // The data must exist before allocState(), which takes the tag from it.
    m_data = std::make_unique<MgrData>();
    m_firstState = m_currentState = allocState();
}

void Manager::uninitialize()
{
    if (!m_data)
        return;
    DeleteStates(*m_data, m_firstState, m_currentState).deleteAllStates();
    m_data.reset();
}

void Manager::enable(bool enabled)
{
    m_enabled = enabled;
    // Changes are not noted while disabled, so a hash left valid would later look like an
    // unannounced change.
    if (!enabled && m_data && m_data->checksum())
        m_data->checksum()->invalidateAll();
}

bool Manager::isTransactionOpen() const
{
    return m_enabled && getOpenTransaction();
}

bool Manager::isTransacting() const
{
    return !m_rolling && isTransactionOpen();
}

bool Manager::isTransactionOpenAndEmpty() const
{
    return isTransactionOpen() && getOpenTransaction()->getBulletinSet().empty();
}

bool Manager::isTransactionOpenAndEmptyForObject(Object* object) const
{
    return isTransactionOpen() && !getOpenTransaction()->getBulletinSet().findBulletin(object);
}

Transaction* Manager::getOpenTransaction() const
{
    // Only the current state can have an open transaction, as canMoveTo() refuses to leave it.
    // Unlike isTransactionOpen(), this ignores m_enabled.
    return m_currentState ? m_currentState->openTransaction() : nullptr;
}

void Manager::startTransaction()
{
    if (!m_enabled || m_rolling || !m_currentState)
        return;
    updateChecksums();
    // Outdates every stamp. An object stamped 4 would stay silent while the ID is 4; at 5 its next
    // change is reported, and the new level gets a snapshot of its own.
    ++m_transactionID;
    if (Transaction* open = getOpenTransaction())
        open->pushSubTransaction();
    else
        m_currentState->transactions.push_back(std::make_unique<Transaction>(m_currentState));
}

hy::Reference<State> Manager::commitTransaction()
{
    if (!isTransacting())
        return nullptr;
    ++m_transactionID;
    Transaction& transaction = *getOpenTransaction();
    hy::Reference<StateImpl> made;
    if (transaction.haveSubTransactions()) {
        closeSubTransaction(transaction);
    } else {
        // Setting `to` is what closes the transaction. Both links must stand before makeCurrent(),
        // which may offer the old state for deletion, and `made` keeps the new state referenced
        // meanwhile.
        made = transaction.to = allocState();
        made->parent = &transaction;
        makeCurrent(made.get());
    }
    updateChecksums();
    return made;
}

void Manager::rollbackTransaction()
{
    if (!isTransacting())
        return;
    const RollingScope rolling(m_rolling);
    BulletinSet& level = getOpenTransaction()->getBulletinSet();
    Roll(*m_data, m_currentState).rollBack(level);

    DeletionBatch batch(*m_data);
    DeleteBulletins(batch, DeleteOption::DeleteCreated)(level);
    batch.deleteObjects();
    // The level stays open, so an object stamped before the rollback has to report again, or its
    // next change would go unrecorded.
    ++m_transactionID;
}

void Manager::abortTransaction()
{
    if (!isTransacting())
        return;
    rollbackTransaction();
    // An inner level is closed like a committed one, its changes now undone. The outermost is
    // removed whole, and no state is made.
    if (Transaction& transaction = *getOpenTransaction(); transaction.haveSubTransactions())
        closeSubTransaction(transaction);
    else
        m_currentState->transactions.pop_back();
    updateChecksums();
}

void Manager::rollToState(hy::Reference<State> state)
{
    if (!canMoveTo(state.get()))
        return;
    const RollingScope rolling(m_rolling);
    Roll(*m_data, m_currentState).rollToState(ownState(state.get()));
}

hy::Reference<State> Manager::getCurrentState() const
{
    return m_currentState;
}

hy::Reference<State> Manager::getPreviousState(const hy::Reference<State>& state) const
{
    const StateImpl* own = ownState(state.get());
    return own ? own->previous() : nullptr;
}

bool Manager::isPreviousTransactionEmpty(const hy::Reference<State>& state) const
{
    const StateImpl* own = ownState(state.get());
    // The transaction into a state is committed and has no inner levels left, so this is its whole
    // set. The first state has no parent and gives false.
    return own && own->parent && own->parent->getBulletinSet().empty();
}

uint64_t Manager::getMemoryOverhead() const
{
    return m_data ? m_data->memoryOverhead() + m_data->ss().getSizeInBytes() : 0;
}

void Manager::setSerializationFactory(hy::Reference<SerializationFactory> factory)
{
    if (m_data && factory)
        m_data->replaceSerializationFty(std::move(factory));
}

std::string Manager::debugString() const
{
    return m_firstState ? zoTXN::debugString(m_firstState) : std::string();
}

void Manager::setExtant(StateImpl* state)
{
    if (canMoveTo(state))
        makeCurrent(state);
}

void Manager::deleteStateIfPossible(StateImpl* state)
{
    if (ownState(state))
        DeleteStates(*m_data, m_firstState, m_currentState).deleteState(state);
}

// Runs in Object's constructor, where virtual calls do not reach the derived class yet, so no
// snapshot can be taken and the bulletin has none.
void Manager::onCreated(Object* object)
{
    if (m_data && m_data->checksum())
        m_data->checksum()->onObjectCreated(object);
    if (isTransacting())
        getOpenTransaction()->getBulletinSet().addBulletin(
            hy::make<Bulletin>(object, Bulletin::Type::Created, nullptr));
}

void Manager::onTransact(Object* object)
{
    if (m_enabled && m_data)
        m_data->noteModified(object);
    // What an object holds while it is not extant is overwritten if it ever comes back.
    if (!isTransacting() || !object->isTxnExtant())
        return;
    BulletinSet& level = getOpenTransaction()->getBulletinSet();
    // Only the first change in a level takes a snapshot, which thus holds the members as they were
    // before it. An object created in this level needs none. If taking it throws, no bulletin has
    // been added.
    if (!level.findBulletin(object))
        level.addBulletin(
            hy::make<Bulletin>(object, Bulletin::Type::Modified, SerializeObject(*m_data)(object)));
}

void Manager::onDestroyed(Object* object)
{
    // A hook may call txnDestroy() again on an object that is being destroyed; that ends here.
    if (!object->isTxnExtant() || object->isTxnLocked())
        return;
    if (!isTransacting())
        return deleteForGood(object, true);

    Transaction& transaction = *getOpenTransaction();
    // Looks at the innermost level alone. An object created there is unknown to anything earlier
    // and can go for good; one created in an outer level is destroyed undoably.
    const hy::Reference<Bulletin> bulletin = transaction.getBulletinSet().findBulletin(object);
    if (bulletin && bulletin->getType() == Bulletin::Type::Created)
        deleteForGood(object, true);
    else
        DestroyObject{*m_data}(object, transaction);
}

void Manager::onFinalUnref(RefCountedObject* object)
{
    if (m_rolling || object->isTxnLocked())
        return;
    if (!object->isTxnExtant()) {
        // A bulletin that names the object may still bring it back, so it goes only when none
        // does.
        if (!BulletinSet::anyNames(object))
            deleteForGood(object, false);
    } else if (isTransactionOpen()) {
        object->txnDestroy();
    } else {
        deleteForGood(object, !m_enabled);
    }
}

// Runs in ~Object, when the derived parts are gone, so only what Object itself holds may be used.
void Manager::onDeleted(Object* object)
{
    BulletinSet::removeFromAll(object);
    if (m_data && m_data->checksum())
        m_data->checksum()->onObjectDeleted(object);
}

StateImpl* Manager::allocState()
{
    return new StateImpl(this, m_data->tags().allocTag());
}

// Null unless the state is in this manager's tree.
StateImpl* Manager::ownState(State* state) const
{
    auto* impl = dynamic_cast<StateImpl*>(state);
    // A dropped state has a null manager and fails here, as does a null pointer or another
    // manager's state.
    return impl && impl->getMgr() == this ? impl : nullptr;
}

bool Manager::canMoveTo(State* state) const
{
    return ownState(state) && !m_rolling && !getOpenTransaction();
}

void Manager::makeCurrent(StateImpl* state)
{
    // If this is its only reference, releasing it offers the old state for deletion.
    const hy::Reference<StateImpl> previous = m_currentState;
    // `previous` lets go at the closing brace, when the old state is no longer the current one and
    // so can be deleted.
    m_currentState = state;
}

void Manager::closeSubTransaction(Transaction& transaction)
{
    DeletionBatch batch(*m_data);
    transaction.popSubTransaction(batch);
    // Deletion waits until the merge is over, so no object goes while the sets are being worked
    // on.
    batch.deleteObjects();
}

void Manager::deleteForGood(Object* object, bool destroy)
{
    if (m_data)
        return DeleteObject(*m_data, destroy)(object);
    // Objects may outlive the history, and the algorithm needs data to work on even then.
    MgrData scratch;
    DeleteObject(scratch, destroy)(object);
}

void Manager::updateChecksums()
{
    if (m_data->checksum())
        m_data->checksum()->check(*m_data);
}

} // namespace zoTXN
