// The three things that an object's description of its members is used for.
#pragma once

#include "Transaction/Algorithms/Algorithm.h"
#include "Transaction/Serialization.h"

#include <memory>

namespace zoTXN {

class SerializeObject : public Algorithm {
public:
    using Algorithm::Algorithm;
    std::unique_ptr<Serialization> operator()(Object* object);
};

class RestoreObject : public Algorithm {
public:
    using Algorithm::Algorithm;
    void operator()(Object* object, const Serialization& snapshot, bool undoing);
};

// Makes every recorded member release what it holds.
class ClearObject : public Algorithm {
public:
    using Algorithm::Algorithm;
    void operator()(Object* object);
};

} // namespace zoTXN
