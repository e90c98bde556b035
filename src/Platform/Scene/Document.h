// The one document of a program: a camera, a printer and the meshes on its plate.
//
// A new or opened document is this same object with other contents. Every change to the printer or
// the meshes is a transaction and can be undone; the camera is only the view and has no history.
// As each step closes, the supports of the meshes follow their placement (Scene/SupportsPlacement).
#pragma once

#include "Keel/OS/Filename.h"
#include "Scene/Attributes/Camera.h"
#include "Scene/Attributes/VDTPrinter.h"
#include "Scene/Object.h"
#include "Trellis/Services/Broadcaster.h"

namespace zoWFT {
class Mesh;
}

namespace zoDMD {

// The document has been emptied or replaced.
class NewDocumentMsg : public zoSupport::Message {};

// Publishes itself and its camera as services.
class Document : public zoTXN::Object {
public:
    // In this scope the plain name would be that of the base class.
    using Object = zoDMD::Object;

    explicit Document(zoDMA::TxnManager& history);
    ~Document() override;

    zoDMA::TxnManager& history() const { return m_history; }
    Camera& camera() const { return *m_objects[kCameraIndex]->find<Camera>(); }
    VDTPrinter& printer() const { return *m_objects[kPrinterIndex]->find<VDTPrinter>(); }

    // The camera, the printer, then the others in the order of their addition.
    const TrackedList<Object>& objects() const { return m_objects; }
    // The objects of WFTMeshClass, which are what gets printed.
    std::vector<Object*> meshes() const;

    // Makes an object, has `attach` give it its attributes, and then announces it.
    Object* addObject(const ObjectClass& objectClass, const std::function<void(Object&)>& attach);
    Object* addMesh(std::string name, hy::Reference<const zoWFT::Mesh> mesh,
                    const hyLinear::AffineMatrix& placement = {});
    // A copy of a mesh object, in the same place and with the same supports.
    Object* duplicateMesh(const Object& original);
    // The camera, the printer and objects that are not in the document are left alone.
    void removeObject(Object* object);

    // Removes the meshes and forgets the file, lets `fill` add others, and starts the history anew.
    void reset(const std::function<void()>& fill = {});

    // The file that the document was last opened from or saved to, absolute; empty for a new one.
    // It is not stored in the file.
    const hyOS::Filename& file() const { return m_file; }
    void setFile(hyOS::Filename file) { m_file = std::move(file); }

    hyRTB::SignalArg<Object*> sigObjectAdded;
    // Sent while the object still has its values.
    hyRTB::SignalArg<Object*> sigObjectRemoved;
    // Undo, redo or an abort has added or removed any number of objects.
    hyRTB::SignalArg<const Document*> sigTxnModified;
    // Anything but the camera has changed, in any way.
    hyRTB::SignalBase sigChanged;

protected:
    void onTransact(zoTXN::Serializer& serializer) override;
    void onTxnModified() override;

private:
    static constexpr size_t kCameraIndex = 0;
    static constexpr size_t kPrinterIndex = 1;

    zoDMA::TxnManager& m_history;
    TrackedList<Object> m_objects;
    hyOS::Filename m_file;
    hyRTB::SignalClient m_client;
};

// The printer of the published document, or null.
VDTPrinter* vdtGetPrinter();

} // namespace zoDMD
