/*
 * Wires the published parts of the view together and drives them for drawing and hit testing.
 * Changes of the selection and the candidates flow into the document draw, whose own signal
 * reaches the caller's callback. Every picture and every hit test first lets the document draw
 * emit its items, so that neither works on stale ones.
 */
#include "Panes/ViewScene.h"

#include "Sceneview/Selection/Selectors.h"

namespace zoQ {

ViewScene::ViewScene(zoDMD::Document& document, std::function<void()> modified)
    : m_documentDraw(&document), m_planes(zoDMG::ModelingPlanes::create()),
      m_publishedPlanes(*m_planes), m_surface(hy::make<zoDMG::DefaultDocumentSurfaceDraw>(
                                        m_drawSystem, m_drawSystem.createRenderTarget("View")))
{
    // The modules give the document draw its draws and policies: the printer's and the meshes'.
    zoDMG::RegisterObjectDrawMsg registration(m_documentDraw);
    // The members are all constructed and published by now, so a module that answers can already
    // find them.
    zoSupport::broadcast(registration);
    zoDMG::InitializeCandidateSetMsg candidates(m_candidates);
    zoSupport::broadcast(candidates);

    // One handler serves the selection and the candidates, as either changes how objects are
    // drawn. It captures this, as does the hit callback below, so the scene must stay where it was
    // made.
    const auto changed = [this](const zoDMG::SelectionSet::Items& items) {
        m_documentDraw.onSelectionModified(items);
    };
    m_selection.sigItemsModified.addCallback(m_client, changed);
    m_candidates.sigItemsModified.addCallback(m_client, changed);
    m_documentDraw.sigModified.addCallback(m_client, std::move(modified));
    // The candidates' own test, so that one visibility test serves both.
    m_hitTester.sigHitsChanged(m_candidates.hitTestConfig(), true)
        ->addCallback(m_client, [this](const zoDMG::DocumentHitTester::Hits& hits,
                                       zoDMG::DocumentHitTester::EventType) { m_hits = hits; });
    m_surface->initialize();
}

ViewScene::~ViewScene()
{
    // The surface's graph goes before the draw system that holds it.
    m_surface = nullptr;
}

void ViewScene::render(const hyGeom::Camera& camera)
{
    // Items first, then the camera, then the render graph that uses both.
    m_documentDraw.draw();
    m_surface->updateCamera(camera);
    m_drawSystem.draw(m_surface->renderTargetNode());
}

zoDMG::SurfaceDraw::Picture ViewScene::renderFrame(int width, int height)
{
    m_documentDraw.draw();
    auto frame = hy::make<zoPLST::Dictionary>();
    frame->insert("width", hy::make<zoPLST::Double>(width));
    frame->insert("height", hy::make<zoPLST::Double>(height));
    frame->insert("multisample", hy::make<zoPLST::Bool>(true));
    frame->insert("upsideDown", hy::make<zoPLST::Bool>(false));
    // Push and pop enclose just the offscreen rendering, so that the modules' thumbnail state does
    // not reach the view's next picture.
    zoSupport::broadcast(zoDMG::PushThumbnailRenderStateMsg());
    zoDMG::SurfaceDraw::Picture picture = m_surface->renderFrame(frame);
    zoSupport::broadcast(zoDMG::PopThumbnailRenderStateMsg());
    return picture;
}

zoDMD::Object* ViewScene::pick(const hyLinear::Point2& pixel)
{
    // The test sees the items as they are now.
    m_documentDraw.draw();
    // The callback set in the constructor fills m_hits during this call; the loop below depends on
    // it.
    m_hitTester.hitTest(pixel, zoDMG::DocumentHitTester::EventType::Press);
    for (const zoGR::HitRecord& hit : m_hits) {
        // A hit that belongs to no object's draw is passed over, and the search goes on with the
        // one behind it.
        if (zoDMG::ObjectDraw* draw = zoDMG::objectDrawOf(hit, &m_documentDraw))
            return draw->getObject();
    }
    return nullptr;
}

void ViewScene::hover(std::optional<hyLinear::Point2> pixel)
{
    if (!pixel) {
        m_hitTester.clear();
        return;
    }
    m_documentDraw.draw();
    m_hitTester.hitTest(*pixel, zoDMG::DocumentHitTester::EventType::Hover);
}

} // namespace zoQ
