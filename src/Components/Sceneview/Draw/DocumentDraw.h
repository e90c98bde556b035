// Keeps the retained drawing in step with the document: one ObjectDraw for each object whose class
// has a factory. The host publishes it as a service, after the document and the draw system.
#pragma once

#include "Keel/Containers.h"
#include "Scene/Document.h"
#include "Sceneview/Draw/ObjectDraw.h"

#include <unordered_map>

namespace zoDMG {

class DocumentDraw {
public:
    static constexpr int kNoID = -1;

    // May return null, which leaves the object undrawn.
    using DrawFactory = std::unique_ptr<ObjectDraw> (*)(DocumentDraw*, zoDMD::Object*);

    explicit DocumentDraw(zoDMD::Document* document);
    DocumentDraw(const DocumentDraw&) = delete;
    DocumentDraw& operator=(const DocumentDraw&) = delete;
    virtual ~DocumentDraw();

    // The draw id of all of the document's items; kNoID until the first draw().
    int getID() const { return m_id; }

    // Emits anew what has been modified, with the published selection and candidate sets.
    void draw();
    void setModified();
    // Makes and removes draws, if the document may have gained or lost objects unannounced.
    void rebuild();
    void update() { rebuild(); }

    // Null for an object that is not drawn.
    ObjectDraw* getDraw(zoDMD::Object* object) const;
    void setDraw(zoDMD::Object* object, std::unique_ptr<ObjectDraw> draw);
    // Both give the object a new draw from its factory, if it has one. addObject marks nothing.
    void resetDraw(zoDMD::Object* object);
    void addObject(zoDMD::Object* object);

    // For objects whose class descriptor is of exactly this type. Existing draws stay.
    void setDrawFactory(hy::TypeInfo objectClass, DrawFactory factory);

    // Each exact class of draws has a stack of policies, of which the top one holds.
    hy::Reference<zoGR::DrawPolicy> getDrawPolicy(hy::TypeInfo drawClass) const;
    void setDrawPolicy(hy::TypeInfo drawClass, hy::Reference<zoGR::DrawPolicy> policy);
    void pushDrawPolicy(hy::TypeInfo drawClass, hy::Reference<zoGR::DrawPolicy> policy);
    void popDrawPolicy(hy::TypeInfo drawClass);
    void setDrawPolicyModified(hy::TypeInfo drawClass) { markMembersDirty(drawClass); }
    void markMembersDirty(hy::TypeInfo drawClass);

    // For the sigItemsModified of the selection set and of the candidate set.
    void onSelectionModified(const std::set<SelectionItem>& changed);
    void onObjectAdded(zoDMD::Object* object);
    void onObjectRemoved(zoDMD::Object* object);
    void onTxnModified(const zoDMD::Document* document);

    // The picture is out of date: the host should repaint.
    hyRTB::SignalBase sigModified;

private:
    std::unique_ptr<ObjectDraw> makeDraw(zoDMD::Object* object);

    int m_id = kNoID;
    bool m_modified = true;
    bool m_rebuildNeeded = true;
    std::map<hy::TypeInfo, DrawFactory> m_factories;
    std::map<hy::TypeInfo, std::vector<hy::Reference<zoGR::DrawPolicy>>> m_policies;
    std::unordered_map<zoDMD::Object*, std::unique_ptr<ObjectDraw>> m_draws;
    hyRTB::SignalClient m_client;
};

// The host has made a document draw: time to give it factories and policies.
class RegisterObjectDrawMsg : public zoSupport::Message {
public:
    explicit RegisterObjectDrawMsg(DocumentDraw& documentDraw) : m_documentDraw(documentDraw) {}

    DocumentDraw& documentDraw() const { return m_documentDraw; }

private:
    DocumentDraw& m_documentDraw;
};

// The factory for a draw of class D, which is made from the object's attribute of class A.
template <class D, class A>
std::unique_ptr<ObjectDraw> makeDrawOf(DocumentDraw* documentDraw, zoDMD::Object* object)
{
    A* const attribute = object->find<A>();
    return attribute ? std::make_unique<D>(documentDraw, attribute) : nullptr;
}

} // namespace zoDMG

ZO_REFLECT_CLASS(zoDMG::DocumentDraw, Unmanaged);
