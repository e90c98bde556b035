/*
 * Turns the signals of an object, and on request those of the camera, into a modified flag, and
 * calls onDraw only while that flag is set. Marking also goes up to the document draw, whose
 * draw() would otherwise return before it reached this one.
 */
#include "Sceneview/Draw/ObjectDraw.h"

#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Sceneview/Snapping/SnapItemFactory.h"

namespace zoDMG {

ObjectDraw::ObjectDraw(DocumentDraw* documentDraw, zoDMD::Object* object)
    : m_documentDraw(documentDraw), m_object(object)
{
    object->sigModified.addCallback(
        m_client, [this](const zoDMD::Modification& change) { onObjectModified(change); });
    object->sigTxnModified.addCallback(m_client, [this](const zoDMD::Object*) {
        setModified();
        onObjectTxnModified();
    });
    declareDrawDataSource(this);
}

ObjectDraw::~ObjectDraw() = default;

void ObjectDraw::setModified()
{
    m_modified = true;
    m_documentDraw->setModified();
}

void ObjectDraw::setViewDependent(bool viewDependent)
{
    // A draw that is connected already is left so, since a second connection would mark it twice
    // for each camera change.
    if (!viewDependent)
        m_cameraConnection.disconnect();
    else if (!m_cameraConnection.isConnected())
        m_cameraConnection =
            documentCamera().addCallback(m_client, [this](auto*) { setModified(); });
}

void ObjectDraw::declareDrawDataSource(void* source)
{
    auto& data = m_dataSources[source];
    // A repeated declaration keeps its data. Without a draw system the entry stays null, and a
    // later call can still fill it.
    if (auto* system = zoSupport::ci().find<zoGR::DrawSystem>(); system && !data)
        data = system->getDrawData(source);
}

void ObjectDraw::draw(zoGR::DrawContext& context, SelectionRange selection,
                      SelectionRange candidates, const hy::Reference<zoGR::DrawPolicy>& policy)
{
    if (!m_modified)
        return;
    onDraw(context, selection, candidates, policy);
    // Cleared only after onDraw has returned, so a draw that throws stays modified.
    m_modified = false;
}

hy::Reference<SnapItemFactory> ObjectDraw::createSnapItemFactory(const zoGR::HitRecord& hit)
{
    return onCreateSnapItemFactory(hit);
}

hy::Reference<SnapItemFactory> ObjectDraw::onCreateSnapItemFactory(const zoGR::HitRecord&)
{
    return nullptr;
}

} // namespace zoDMG
