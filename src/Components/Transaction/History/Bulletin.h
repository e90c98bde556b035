// What one transaction did to one object. Its snapshot is always the side that the object is not
// on:
//
//                 transaction in effect           transaction rolled back
//     Created     none                            the object as the transaction left it
//     Modified    the object as it was before     the object as the transaction left it
//     Destroyed   the object as it was before     none
#pragma once

#include "Keel/Reference.h"
#include "Transaction/Serialization.h"

#include <memory>

namespace zoTXN {

class Object;

class Bulletin : public hy::ReferenceCount {
public:
    enum class Type { Created, Modified, Destroyed };

    Bulletin(Object* object, Type type, std::unique_ptr<Serialization> snapshot)
        : m_object(object), m_type(type), m_snapshot(std::move(snapshot))
    {}

    Object* getObject() const { return m_object; }
    Type getType() const { return m_type; }
    const Serialization* getSerialization() const { return m_snapshot.get(); }

    void replaceSerialization(std::unique_ptr<Serialization> snapshot)
    {
        m_snapshot = std::move(snapshot);
    }
    std::unique_ptr<Serialization> stealSerialization() { return std::move(m_snapshot); }

private:
    Object* m_object;
    Type m_type;
    std::unique_ptr<Serialization> m_snapshot;
};

} // namespace zoTXN
