// The ways in which an object goes: undoably, at once, or together with others.
#pragma once

#include "Transaction/Algorithms/Algorithm.h"

#include <vector>

namespace zoTXN {

class Transaction;

// Records the object as destroyed and keeps it, not extant.
class DestroyObject : public Algorithm {
public:
    using Algorithm::Algorithm;
    void operator()(Object* object, Transaction& transaction);
};

// Takes the object out of the history for good. One that refuses deletion goes at its last release.
class DeleteObject : public Algorithm {
public:
    // With `destroy`, the object is first told, cleared and made not extant.
    DeleteObject(MgrData& data, bool destroy) : Algorithm(data), m_destroy(destroy) {}
    void operator()(Object* object);

private:
    bool m_destroy;
};

// Objects that no state can bring back. A destructor may release other objects and states, so they
// are only collected while the history is being changed, and deleted once it is whole again.
class DeletionBatch : public Algorithm {
public:
    using Algorithm::Algorithm;

    void add(Object* object);

    // In address order. Those that refuse live on.
    void deleteObjects();

private:
    std::vector<Object*> m_objects; // all locked
};

} // namespace zoTXN
