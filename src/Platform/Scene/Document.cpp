/*
 * Owns the list of scene objects and wraps each addition or removal in a transaction, with signals
 * that tell the rest of the program. The camera and the printer are created first and keep the
 * first two places, on which their accessors rely. Larger operations, such as duplicating a mesh
 * or resetting the document, open an outer transaction around the smaller ones.
 */
#include "Scene/Document.h"

#include "Keel/Containers.h"
#include "Scene/Attributes/BoundingBox.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/SupportsPlacement.h"

namespace zoDMD {

Document::Document(zoDMA::TxnManager& history) : zoTXN::Object(history.get()), m_history(history)
{
    // The order of these two calls must match kCameraIndex and kPrinterIndex. The history is
    // cleared after them, so that undo cannot take either away.
    addObject(ObjectClass::instance<CameraClass>(), [](Object& it) { it.attach<Camera>(); });
    addObject(ObjectClass::instance<VDTPrinterClass>(),
              [](Object& it) { it.attach<VDTPrinter>(); });
    m_history.clear();
    m_history.sigClosing.addCallback(m_client, [this] {
        for (Object* mesh : meshes())
            settleSupports(*mesh);
    });
    // Published last, when whoever finds the document can already reach its camera and printer.
    zoSupport::ci().add(this);
    zoSupport::ci().add(&camera());
}

Document::~Document()
{
    zoSupport::ci().remove(&camera());
    zoSupport::ci().remove(this);
    // The history is only referred to and not owned, so its steps are dropped here while the
    // objects still exist.
    m_history.clear();
}

std::vector<Object*> Document::meshes() const
{
    std::vector<Object*> meshes;
    for (const auto& object : m_objects) {
        if (object->find<WFTMesh>())
            meshes.push_back(object.get());
    }
    return meshes;
}

Object* Document::addObject(const ObjectClass& objectClass,
                            const std::function<void(Object&)>& attach)
{
    // txnWillChange has to come before the list is touched. Listeners are told only after the
    // commit, when the object has its attributes.
    zoDMA::Transaction transaction(m_history);
    txnWillChange();
    Object* const object = m_objects.emplace_back(hy::make<Object>(*this, objectClass)).get();
    attach(*object);
    transaction.commit();
    sigObjectAdded.send(object);
    sigChanged.send();
    return object;
}

Object* Document::addMesh(std::string name, hy::Reference<const zoWFT::Mesh> mesh,
                          const hyLinear::AffineMatrix& placement)
{
    // The lambda may capture by reference and move from its captures, because addObject calls it
    // exactly once and before returning.
    return addObject(ObjectClass::instance<WFTMeshClass>(), [&](Object& object) {
        object.attach<WFTMesh>(std::move(name), std::move(mesh));
        object.attach<Transform>(placement);
        object.attach<BoundingBox>();
        object.attach<VDTMeshState>();
    });
}

Object* Document::duplicateMesh(const Object& original)
{
    const auto* mesh = original.find<WFTMesh>();
    if (!mesh || !mesh->getMesh())
        return nullptr;
    // Joins the copy and its supports in one transaction. sigObjectAdded goes out inside addMesh,
    // so its listeners see the copy before it has supports.
    zoDMA::Transaction transaction(m_history);
    Object* copy =
        addMesh(mesh->name(), mesh->getMesh(), original.find<Transform>()->getObjToWorld());
    copy->find<WFTMesh>()->setImportedFrom(mesh->importedFrom());
    copy->find<VDTMeshState>()->setSupports(original.find<VDTMeshState>()->supports());
    transaction.commit();
    return copy;
}

void Document::removeObject(Object* object)
{
    // The search starts at index 2, past the camera and the printer, so these two, null and
    // strangers all end here.
    if (std::find(m_objects.begin() + kPrinterIndex + 1, m_objects.end(), object) ==
        m_objects.end())
        return;
    zoDMA::Transaction transaction(m_history);
    txnWillChange();
    {
        // Keeps the object alive until the listeners have been told, even though the list has
        // already let go of it.
        const hy::Reference<Object> removed(object);
        hy::erase(m_objects, removed);
        sigObjectRemoved.send(object);
    }
    transaction.commit();
    sigChanged.send();
}

void Document::reset(const std::function<void()>& fill)
{
    zoDMA::Transaction transaction(m_history);
    // Forgotten before fill runs, so that fill can set a new file name. The printer keeps its
    // setup unless fill replaces it.
    m_file = {};
    while (m_objects.size() > kPrinterIndex + 1)
        removeObject(m_objects.back().get());
    if (fill)
        fill();
    transaction.commit();
    m_history.clear();
    zoSupport::broadcast(NewDocumentMsg());
}

void Document::onTransact(zoTXN::Serializer& serializer)
{
    serializer.beginScope(this, nullptr);
    zoTXN::Object::onTransact(serializer);
    serializer.member(m_objects);
    serializer.endScope(this);
}

void Document::onTxnModified()
{
    zoTXN::Object::onTxnModified();
    sigTxnModified.send(this);
    sigChanged.send();
}

VDTPrinter* vdtGetPrinter()
{
    const auto* document = zoSupport::ci().find<Document>();
    return document ? &document->printer() : nullptr;
}

} // namespace zoDMD
