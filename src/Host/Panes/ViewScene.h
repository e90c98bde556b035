// What the scene's libraries need of the 3-D view, set up in the order that they look for it: the
// draw system, the document draw with the draws that the modules register on it, the selection,
// the hit tester, the candidates, snapping and the working plane, all published while they live;
// and the surface that renders the document into the view's frame buffer. It is made and destroyed
// with the view's OpenGL context current.
#pragma once

#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/Planes/ModelingPlanes.h"
#include "Sceneview/Selection/CandidateSet.h"
#include "Sceneview/Selection/DocumentHitTester.h"
#include "Sceneview/Snapping/SnapManager.h"
#include "Sceneview/Surface/SurfaceDraw.h"
#include "Trellis/Services/CallInfo.h"

#include <functional>
#include <optional>

namespace zoQ {

class ViewScene {
public:
    // Publishes everything in the document's name; `modified` hears of every change that the
    // picture must show.
    ViewScene(zoDMD::Document& document, std::function<void()> modified);
    ViewScene(const ViewScene&) = delete;
    ViewScene& operator=(const ViewScene&) = delete;
    ~ViewScene();

    // Emits what has changed and renders it, seen by the camera, into the frame buffer and
    // viewport that are bound. Leaves the state of OpenGL as it was found.
    void render(const hyGeom::Camera& camera);
    // The document's camera, rendered offscreen; null where the device cannot make the frame.
    zoDMG::SurfaceDraw::Picture renderFrame(int width, int height);
    // Hit-tests the pixel of the document's camera as a press there, which updates the candidates,
    // and gives the nearest object that is drawn there; null for none.
    zoDMD::Object* pick(const hyLinear::Point2& pixel);
    // Hit-tests the pixel as the pointer passing over it, which makes what lies there the
    // candidates; none takes the pointer away and leaves no candidates.
    void hover(std::optional<hyLinear::Point2> pixel);

    zoGR::DrawSystem& drawSystem() { return m_drawSystem; }
    zoDMG::DocumentDraw& documentDraw() { return m_documentDraw; }
    zoDMG::SelectionSet& selection() { return m_selection; }
    zoDMG::DocumentHitTester& hitTester() { return m_hitTester; }
    zoDMG::CandidateSet& candidates() { return m_candidates; }

private:
    template <class T>
    using Published = zoSupport::PublishedObject<T>;

    Published<zoGR::DrawSystem> m_drawSystem;
    Published<zoDMG::DocumentDraw> m_documentDraw;
    Published<zoDMG::SelectionSet> m_selection;
    Published<zoDMG::DocumentHitTester> m_hitTester;
    Published<zoDMG::CandidateSet> m_candidates;
    Published<zoDMG::SnapManager> m_snapManager;
    std::unique_ptr<zoDMG::ModelingPlanes> m_planes;
    zoSupport::Published<zoDMG::ModelingPlanes> m_publishedPlanes;
    hy::Reference<zoDMG::DefaultDocumentSurfaceDraw> m_surface;
    // What the candidates were made of, the nearest first.
    zoDMG::DocumentHitTester::Hits m_hits;
    hyRTB::SignalClient m_client;
};

} // namespace zoQ
