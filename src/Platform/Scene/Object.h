// A thing in the document. Its class says what it is, and its attributes hold everything about it.
#pragma once

#include "Scene/Attribute.h"
#include "Scene/Undo/TrackedList.h"
#include "Scene/Undo/TxnManager.h"
#include "Transaction/RefCountedObject.h"

#include <memory>

namespace zoDMD {

class Document;

// Objects of one class have the same attributes. Classes are told apart by their dynamic type.
class ObjectClass {
public:
    virtual ~ObjectClass() = default;

    template <class T>
    static const T& instance()
    {
        static const T descriptor;
        return descriptor;
    }
};

class CameraClass : public ObjectClass {};     // Camera
class MeshClass : public ObjectClass {};       // Mesh, Transform, BoundingBox
class WFTMeshClass : public ObjectClass {};    // WFTMesh, Transform, BoundingBox, VDTMeshState
class VDTPrinterClass : public ObjectClass {}; // VDTPrinter

// Made by the document. One that is removed stays allocated while undo can bring it back.
class Object : public zoTXN::RefCountedObject {
public:
    Object(Document& document, const ObjectClass& objectClass);
    ~Object() override;

    Document& document() const { return m_document; }
    const ObjectClass& getClass() const { return m_class; }

    // Only while the document is making the object.
    template <class T, class... Args>
    T& attach(Args&&... args)
    {
        m_attributes.push_back(std::make_unique<T>(*this, std::forward<Args>(args)...));
        return static_cast<T&>(*m_attributes.back());
    }

    // The first attribute that is a T, or null.
    template <class T>
    T* find() const
    {
        for (const auto& attribute : m_attributes) {
            if (auto* found = dynamic_cast<T*>(attribute.get()))
                return found;
        }
        return nullptr;
    }

    hyRTB::SignalArg<const Modification&> sigModified;
    // Undo, redo or an abort has changed any number of the attributes.
    hyRTB::SignalArg<const Object*> sigTxnModified;

protected:
    void onTransact(zoTXN::Serializer& serializer) override;
    void onTxnModified() override;

private:
    template <class T>
    friend class Undoable;

    zoDMA::TxnManager& history() const;

    Document& m_document;
    const ObjectClass& m_class;
    std::vector<std::unique_ptr<Attribute>> m_attributes;
    TrackedList<zoTXN::RefCountedObject> m_values; // the current version of each Undoable
};

} // namespace zoDMD
