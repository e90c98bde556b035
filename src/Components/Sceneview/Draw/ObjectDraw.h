// Turns one object of the document into draw items, again whenever it has been marked modified.
#pragma once

#include "Keel/Signal.h"
#include "Render/DrawSystem.h"
#include "Render/Items/DrawPolicy.h"
#include "Render/Picking/VisibilityTest.h"
#include "Scene/Object.h"
#include "Sceneview/Selection/SelectionItem.h"

#include <set>

namespace zoDMG {

class DocumentDraw;
class SnapItemFactory;

// The items of a selection set that belong to one object, the whole-object item first.
struct SelectionRange {
    std::set<SelectionItem>::const_iterator first, last;

    auto begin() const { return first; }
    auto end() const { return last; }
    bool empty() const { return first == last; }
};

// Its address is the owner of its draw items, and so of the hit records on them.
class ObjectDraw {
public:
    ObjectDraw(DocumentDraw* documentDraw, zoDMD::Object* object);
    ObjectDraw(const ObjectDraw&) = delete;
    ObjectDraw& operator=(const ObjectDraw&) = delete;
    virtual ~ObjectDraw();

    zoDMD::Object* getObject() const { return m_object; }

    bool isModified() const { return m_modified; }
    void setModified();
    // A view-dependent draw is modified by every change of the camera.
    void setViewDependent(bool viewDependent);
    // Items emitted for the source are removed with this draw.
    void declareDrawDataSource(void* source);

    // Does nothing unless the draw is modified.
    void draw(zoGR::DrawContext& context, SelectionRange selection, SelectionRange candidates,
              const hy::Reference<zoGR::DrawPolicy>& policy);

    SelectionItem getItem(const zoGR::HitRecord&) const { return SelectionItem(m_object); }
    SelectionItem getSubObjectItem(const zoGR::HitRecord& hit) { return onGetSubObjectItem(hit); }
    // Null when there is nothing to snap to.
    hy::Reference<SnapItemFactory> createSnapItemFactory(const zoGR::HitRecord& hit);

protected:
    virtual void onDraw(zoGR::DrawContext& context, SelectionRange selection,
                        SelectionRange candidates,
                        const hy::Reference<zoGR::DrawPolicy>& policy) = 0;
    virtual SelectionItem onGetSubObjectItem(const zoGR::HitRecord&) { return {}; }
    virtual hy::Reference<SnapItemFactory> onCreateSnapItemFactory(const zoGR::HitRecord& hit);
    virtual void onObjectModified(const zoDMD::Modification&) { setModified(); }
    // After undo or redo. The draw has been marked already.
    virtual void onObjectTxnModified() {}

    hyRTB::SignalClient m_client;

private:
    DocumentDraw* m_documentDraw;
    zoDMD::Object* m_object;
    bool m_modified = true;
    std::map<void*, std::unique_ptr<zoGR::DrawData>> m_dataSources;
    hyRTB::Connection m_cameraConnection;
};

} // namespace zoDMG

ZO_REFLECT_CLASS(zoDMG::ObjectDraw, Unmanaged);
