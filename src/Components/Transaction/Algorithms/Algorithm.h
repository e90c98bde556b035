// The base of the manager's algorithms, and their only way into an object.
#pragma once

namespace zoTXN {

class MgrData;
class Object;
class Serializer;

class Algorithm {
public:
    explicit Algorithm(MgrData& data) : m_data(data) {}

protected:
    // The manager leaves a locked object to whoever locked it, even at its last release.
    static bool isLocked(const Object* object);
    static void lockObject(Object* object);
    static void unlockObject(Object* object);

    static void transactObject(Object* object, Serializer& serializer, bool takingSnapshot);
    static void objectRestored(Object* object);
    static void objectModified(Object* object);

    // An object counts in the overhead, with the size that it has now, while it is not extant.
    void setExtant(Object* object, bool extant);

    // Tells the object, clears it and makes it not extant.
    void destroyObject(Object* object);

    // False if the object refuses. Either way it no longer counts in the overhead.
    bool deleteObject(Object* object);

    MgrData& m_data;

private:
    void countSize(Object* object, bool counted);
};

} // namespace zoTXN
