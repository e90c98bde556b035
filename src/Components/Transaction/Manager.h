// Undo and redo. The manager records what each transaction does to the tracked objects. Committed
// transactions join states into a tree, and rollToState takes the objects to any state in it.
//
// The tree keeps its first state, the current one, those where it branches and those that somebody
// references. All others are merged away, so a caller that holds no states has no undo.
//
// Everything here belongs to one thread.
#pragma once

#include "Keel/Reference.h"
#include "Transaction/State.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zoTXN {

class MgrData;
class Object;
class RefCountedObject;
class SerializationFactory;
class StateImpl;
class Transaction;

class Manager {
public:
    Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    ~Manager();

    // Starts a history of one state, with the default snapshot factory. ZO_TXN_CHECKSUM is read
    // here.
    void initialize();

    // Drops the history, leaving the objects as they are. Nothing is recorded until initialize().
    void uninitialize();

    void clear() { initialize(); }

    // While disabled nothing is recorded, and a destroyed object is deleted at once.
    void enable(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isRolling() const { return m_rolling; }

    // These four are false while disabled. "Empty" speaks of the innermost level.
    bool isTransactionOpen() const;
    bool isTransacting() const; // open, and not rolling
    bool isTransactionOpenAndEmpty() const;
    bool isTransactionOpenAndEmptyForObject(Object* object) const;

    Transaction* getOpenTransaction() const;

    // Opens a transaction, or a further level inside the open one. This and the next three do
    // nothing while disabled, nor from an object's hook during a roll.
    void startTransaction();

    // Closes the innermost level. The outermost makes a state, even if it is empty; others give
    // null.
    hy::Reference<State> commitTransaction();

    // Undoes the innermost level, which stays open.
    void rollbackTransaction();

    // Undoes the innermost level and closes it.
    void abortTransaction();

    // Does nothing while a transaction is open, or for a state that is not in this history. If a
    // snapshot cannot be had, the exception passes, and the objects are in the last state reached.
    void rollToState(hy::Reference<State> state);

    hy::Reference<State> getCurrentState() const;
    hy::Reference<State> getPreviousState(const hy::Reference<State>& state) const;
    bool isPreviousTransactionEmpty(const hy::Reference<State>& state) const;

    // Goes up whenever objects have to announce their changes afresh.
    uint64_t getTransactionID() const { return m_transactionID; }

    // The bytes of all snapshots and of all objects that are kept though not extant.
    uint64_t getMemoryOverhead() const;

    // For later snapshots, until the next clear().
    void setSerializationFactory(hy::Reference<SerializationFactory> factory);

    // The tree by its tags, as in "0( 1()1 2()2 )0".
    std::string debugString() const;

    // Makes a state the current one without rolling any object.
    void setExtant(StateImpl* state);
    void deleteStateIfPossible(StateImpl* state);

    // What states and objects call.
    void onStateReleased(StateImpl* state) { deleteStateIfPossible(state); }
    void onCreated(Object* object);
    void onTransact(Object* object);
    void onDestroyed(Object* object);
    void onFinalUnref(RefCountedObject* object);
    void onDeleted(Object* object);

private:
    StateImpl* allocState();
    StateImpl* ownState(State* state) const;
    bool canMoveTo(State* state) const;
    void makeCurrent(StateImpl* state);
    void closeSubTransaction(Transaction& transaction);
    void deleteForGood(Object* object, bool destroy);
    void updateChecksums();

    bool m_enabled = true;
    bool m_rolling = false;
    StateImpl* m_firstState = nullptr;
    StateImpl* m_currentState = nullptr;
    std::unique_ptr<MgrData> m_data;
    uint64_t m_transactionID = 0;
};

} // namespace zoTXN
