/*
 * Draws the document through a scene that lives from initialize to release, and turns mouse
 * interactions into camera moves, picks and drags of the selection. Events go from the widget's
 * handler to the dispatcher of ViewInput, whose client calls press, move, finish, hover and zoom.
 * Those change the camera or the drag state and leave the scene to prepareScene, which must run
 * before anything is drawn or hit-tested. A drag only shifts what is shown; its offset goes to a
 * hook at the end.
 */
#include "Panes/PlateView.h"

#include "Panes/ToolpathPreview.h"
#include "Panes/ViewInput.h"
#include "Panes/ViewScene.h"
#include "Sceneview/Animation/Manager.h"
#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Sceneview/MeshDraws/VDTMeshDrawPolicy.h"
#include "Sceneview/MeshDraws/WFTMeshDraw.h"
#include "Sceneview/Selection/Selectors.h"

#include <QEvent>
#include <QScopedValueRollback>

#include <cmath>

namespace zoQ {

namespace {

constexpr int kClickSlack = 4; // px that a click may move

} // namespace

// Takes every click, drag and hold of the view, and the wheel.
class PlateView::Input : public zoEV::Client {
public:
    Input(PlateView& view, zoEV::Dispatcher& dispatcher)
        : zoEV::Client(dispatcher, false, false), m_view(view)
    {}

    bool acceptInteraction(zoEV::InteractionType type, const zoEV::Event&) override
    {
        return type == zoEV::InteractionType::ClickMouse ||
               type == zoEV::InteractionType::DragMouse ||
               type == zoEV::InteractionType::PressMouse;
    }
    void beginInteraction(zoEV::InteractionType, const zoEV::Event& event) override
    {
        if (const auto* mouse = dynamic_cast<const zoEV::MouseEvent*>(&event))
            m_view.press(pointOf(*mouse), buttonOf(mouse->getButton()));
    }
    void continueInteraction(zoEV::InteractionType, const zoEV::Event& event) override
    {
        const auto* mouse = dynamic_cast<const zoEV::MouseEvent*>(&event);
        if (mouse && mouse->getType() == zoEV::EventType::MouseMove)
            m_view.move(pointOf(*mouse));
    }
    bool mouseMotion(const zoEV::MouseEvent& event) override
    {
        m_view.hover(pointOf(event));
        return false;
    }
    void endInteraction(zoEV::InteractionType, const zoEV::Event& event) override
    {
        const auto* mouse = dynamic_cast<const zoEV::MouseEvent*>(&event);
        // An end that comes without a mouse event finishes at the last point seen and never counts
        // as adding.
        m_view.finish(
            mouse ? pointOf(*mouse) : m_view.m_lastPoint,
            mouse && (mouse->getModifierMask() & (zoEV::ModifierShift | zoEV::ModifierCtrl)) != 0);
    }
    bool wheel(const zoEV::WheelEvent& event) override
    {
        // A notch is 120 units, so a delta of 60 zooms by half a notch.
        m_view.zoom(event.getDelta() / 120.0);
        return true;
    }

private:
    static QPoint pointOf(const zoEV::MouseEvent& event)
    {
        return {event.getPosition().x, event.getPosition().y};
    }
    static Qt::MouseButton buttonOf(int button)
    {
        switch (button) {
        case zoEV::ButtonLeft:
            return Qt::LeftButton;
        case zoEV::ButtonRight:
            return Qt::RightButton;
        case zoEV::ButtonMiddle:
            return Qt::MiddleButton;
        default:
            return Qt::NoButton;
        }
    }

    PlateView& m_view;
};

PlateView::PlateView(GLWidget& widget, zoDMD::Document& document, Hooks hooks)
    : m_widget(widget), m_document(document), m_hooks(std::move(hooks)),
      m_input(std::make_unique<ViewInput>())
{
    // The client registers with the dispatcher that m_input owns, so m_input has to exist first.
    m_client = std::make_unique<Input>(*this, m_input->dispatcher());
    widget.setInputHandler([this](QEvent* event) {
        // A drag whose release went elsewhere ends without moving anything: the releases that
        // the bridge makes up then find nothing under way.
        if (event->type() == QEvent::FocusOut)
            cancel();
        if (event->type() == QEvent::Leave)
            hover(std::nullopt);
        return m_input->handle(event);
    });
    // A new animation needs a first frame; each frame asks for the next while it runs.
    if (auto* animation = zoSupport::ci().find<zoANM::Manager>())
        animation->sigIntervalCreated.addCallback(m_signals, [this](auto*) { update(); });
    // Works before there is a scene: it only sets the camera, marks it stale and asks for a
    // repaint.
    fit({});
    widget.setDrawer(this);
}

PlateView::~PlateView()
{
    // The widget lets go of the view first, since its drawer pointer and the handler's captured
    // `this` would otherwise outlive what they point to.
    m_widget.setDrawer(nullptr);
    m_widget.setInputHandler({});
    // The client must go before its dispatcher.
    m_client.reset();
    m_input.reset();
}

void PlateView::update()
{
    m_widget.update();
}

void PlateView::fit(const std::vector<hyLinear::Range3d>& boxes)
{
    m_camera.fit(boxes, m_document.printer().bbox());
    cameraChanged();
}

void PlateView::cameraChanged()
{
    m_cameraStale = true;
    update();
}

void PlateView::initialize()
{
    // Changes that painting itself causes in the scene ask for no new frame; otherwise each paint
    // could bring on the next without end.
    m_scene = std::make_unique<ViewScene>(m_document, [this] {
        if (!m_painting)
            update();
    });
}

void PlateView::release()
{
    m_scene.reset();
    // A new scene has a draw system of its own.
    m_jobDrawID = -1;
    // The layer to show is kept in m_jobLayer, but the next scene has not been given it, so it
    // must be emitted again.
    m_jobLayerStale = true;
}

void PlateView::paint(int width, int height)
{
    const QScopedValueRollback<bool> painting(m_painting, true);
    prepareScene();
    // The same view, in the frame buffer's own pixels.
    hyGeom::Camera camera = m_document.camera().get();
    // Only this copy changes. With two device pixels to a logical one, a widget of 800 by 600
    // paints at 1600 by 1200, while the document's camera stays at 800 by 600 for hit tests.
    camera.setViewport({{0, 0}, {double(width), double(height)}});
    // A frame of the animation clock, which asks for the next while anything moves.
    zoANM::Manager* animation = zoSupport::ci().find<zoANM::Manager>();
    if (animation) {
        animation->preUpdate();
        animation->preExecute();
    }
    m_scene->render(camera);
    // Calls update directly, so the m_painting guard on the scene's callback does not hold this
    // request back.
    if (animation && animation->postUpdate())
        update();
}

hy::Reference<hyImage::Image> PlateView::render(int width, int height)
{
    // Needs a scene, so it may be called only between initialize and release.
    prepareScene();
    return m_scene->renderFrame(width, height);
}

void PlateView::prepareScene()
{
    // The document's camera is the one that hit tests and thumbnails see.
    if (m_cameraStale || m_cameraSize != m_widget.size()) {
        m_cameraStale = false;
        // The size is compared as well as the flag because the camera's viewport and aspect depend
        // on it: a resize alone must rebuild the camera.
        m_cameraSize = m_widget.size();
        m_document.camera().get() = m_camera.camera(m_cameraSize.width(), m_cameraSize.height());
    }
    // Selection and looks come before the job layer, because a layer mark draws the meshes in
    // order to measure them.
    followSelection();
    applyLooks();
    if (m_jobLayerStale)
        emitJobLayer();
}

void PlateView::showJobLayer(JobLayer shown)
{
    m_jobLayer = std::move(shown);
    m_jobLayerStale = true;
    update();
}

void PlateView::emitJobLayer()
{
    m_jobLayerStale = false;
    zoGR::DrawSystem& system = m_scene->drawSystem();
    // One ID serves for the life of the scene; release sets it back to -1.
    if (m_jobDrawID < 0)
        m_jobDrawID = system.allocateID();
    zoGR::DrawContext context(system, m_jobDrawID);
    const bool toolpaths = m_jobLayer.toolpaths && m_jobLayer.toolpathsShown;
    // Isolating none of the meshes hides them all, with their supports.
    zoDMG::DocumentDraw& documentDraw = m_scene->documentDraw();
    const auto policy = documentDraw.getDrawPolicy(typeid(zoDMG::VDTMeshDraw));
    // Set both ways, so that the meshes come back once the toolpaths are no longer shown.
    if (auto* meshPolicy = dynamic_cast<zoDMG::VDTMeshDrawPolicy*>(policy.get()))
        meshPolicy->setIsolationMode(toolpaths);
    // Toolpaths win over a mark when both are given. The address of m_jobLayer is the source key
    // in all three branches, so the last one removes what an earlier call emitted.
    if (toolpaths)
        m_jobLayer.toolpaths->emit(context, &m_jobLayer, m_jobLayer.layer);
    else if (m_jobLayer.mark)
        emitLayerMark(context, &m_jobLayer, meshBounds(), *m_jobLayer.mark);
    else
        system.store().removeSource(&m_jobLayer);
}

hyLinear::Range3d PlateView::meshBounds()
{
    zoDMG::DocumentDraw& documentDraw = m_scene->documentDraw();
    // Brings the draw items up to date before they are measured.
    documentDraw.draw();
    hyLinear::Range3d box;
    for (const zoGR::DrawItem& item : m_scene->drawSystem().items()) {
        // The draw ID keeps out items of other draws, such as the job layer's own, which must not
        // widen the bounds. With no mesh drawn the range stays empty.
        if (item.drawID == documentDraw.getID() && item.type == zoGR::ItemType::Model &&
            item.drawable && item.hasTriangles())
            box.include(item.bounds());
    }
    return box;
}

void PlateView::setLooks(const Looks& looks)
{
    m_looks = looks;
    update();
}

void PlateView::applyLooks()
{
    // Looked up anew on each preparation, so a policy that came with a new document gets the looks
    // too.
    const auto policy = hy::dynamicCast<zoDMG::VDTMeshDrawPolicy>(
        m_scene->documentDraw().getDrawPolicy(typeid(zoDMG::VDTMeshDraw)));
    if (!policy)
        return;
    policy->setShowErrorsMode(m_looks.errors);
    policy->setWireframeMode(m_looks.wireframe);
    // This one alone does not redraw by itself.
    if (policy->showOverhangs() != m_looks.overhangs) {
        // Reached only on a change: this runs before every frame and hit test, and an
        // unconditional modified() would mark the policy changed each time.
        policy->setShowOverhangs(m_looks.overhangs);
        policy->modified();
    }
}

void PlateView::followSelection()
{
    if (!m_hooks.isSelected)
        return;
    zoDMG::SelectionSet wanted;
    {
        // The inner scope ends the selector before the set it fills is compared.
        zoDMG::ObjectSelector selector(wanted);
        for (zoDMD::Object* object : m_document.meshes()) {
            if (m_hooks.isSelected(object))
                selector.add(object);
        }
    }
    // Assigned only when the sets differ, so that frames with an unchanged selection leave the
    // scene's set alone.
    if (!wanted.equivalent(m_scene->selection()))
        m_scene->selection().assign(wanted);
}

zoDMD::Object* PlateView::objectAt(QPoint point)
{
    if (!m_scene)
        return nullptr;
    // The pick must see the current camera and selection, not those of the last frame.
    prepareScene();
    return m_scene->pick({double(point.x()), double(point.y())});
}

std::optional<hyLinear::Point> PlateView::onPlate(QPoint point) const
{
    const hyLinear::Line ray =
        m_document.camera().get().getWorldSpaceRay({double(point.x()), double(point.y())});
    // A ray almost level with the plate has no usable crossing, and the division below would blow
    // up.
    if (std::abs(ray.direction.z) < 1e-9)
        return std::nullopt;
    // Solves origin.z + t * direction.z = 0. From a height of 30 with direction.z at -0.8, t is
    // 37.5. A negative t means that the plate lies behind the ray's origin.
    const double t = -ray.origin.z / ray.direction.z;
    if (t < 0)
        return std::nullopt;
    return ray.eval(t);
}

void PlateView::showDrag(const hyLinear::Vector& offset)
{
    if (!m_scene)
        return;
    // Built afresh from the whole offset since the press, so steps do not add up and a zero offset
    // puts the meshes back.
    hyLinear::AffineMatrix moved;
    moved.translate(offset);
    for (const zoDMG::SelectionItem& item : m_scene->selection()) {
        zoDMG::ObjectDraw* draw = m_scene->documentDraw().getDraw(item.object);
        if (auto* meshDraw = dynamic_cast<zoDMG::WFTMeshDraw*>(draw))
            meshDraw->setClientTransform(moved);
    }
}

void PlateView::press(QPoint point, Qt::MouseButton button)
{
    m_pressPoint = m_lastPoint = point;
    m_button = button;
    m_moved = false;
    m_draggingSelection = false;
    if (m_button != Qt::LeftButton)
        return;
    // Comes before onPlate, because it refreshes the document's camera, from which onPlate takes
    // its ray.
    zoDMD::Object* object = objectAt(point);
    const std::optional<hyLinear::Point> start = onPlate(point);
    // Only a press on a mesh already selected starts a drag, and only if the ray meets the plate;
    // other left drags orbit. A found object also implies that m_scene is set.
    if (object && start &&
        m_scene->selection().find(zoDMG::SelectionItem(object)) != m_scene->selection().end()) {
        m_draggingSelection = true;
        m_dragStart = *start;
        m_dragOffset = {};
    }
}

void PlateView::move(QPoint point)
{
    if (m_button == Qt::NoButton)
        return;
    const QPoint delta = point - m_lastPoint;
    // Kept up even within the slack, so the camera starts with the latest step and does not jump
    // by the whole distance from the press.
    m_lastPoint = point;
    // Two pixels across and two down make 4, still a click; three and two make 5, a drag. Once
    // set, the flag stays, so coming back to the start does not make a click.
    if ((point - m_pressPoint).manhattanLength() > kClickSlack)
        m_moved = true;
    if (!m_moved)
        return;
    if (m_draggingSelection) {
        // The drag shows where the selection goes; the plate is changed once, at the end.
        if (const std::optional<hyLinear::Point> at = onPlate(point)) {
            // Measured from the press, not the last step. While the pointer is off the plate, the
            // last offset stands.
            m_dragOffset = *at - m_dragStart;
            m_dragOffset.z = 0;
            showDrag(m_dragOffset);
        }
    } else if (m_button == Qt::LeftButton) {
        m_camera.orbit(delta.x(), delta.y());
        cameraChanged();
    } else {
        m_camera.pan(delta.x(), delta.y(), m_widget.height());
        cameraChanged();
    }
}

void PlateView::finish(QPoint point, bool adding)
{
    const Qt::MouseButton button = std::exchange(m_button, Qt::NoButton);
    if (std::exchange(m_draggingSelection, false)) {
        // Takes the preview shift off before the hook reports the move, or the meshes could show
        // it twice.
        showDrag({});
        if (m_moved && m_hooks.dragged) {
            m_hooks.dragged(m_dragOffset.x, m_dragOffset.y);
            return;
        }
    }
    // A press on a selected mesh that stayed within the slack also gets here and counts as a
    // click.
    if (!m_moved && button == Qt::LeftButton && m_hooks.picked)
        m_hooks.picked(objectAt(point), adding);
}

void PlateView::hover(std::optional<QPoint> point)
{
    // While a button is held the candidate stays as it was.
    if (!m_scene || m_button != Qt::NoButton)
        return;
    // The candidates follow the pointer; the scene redraws those that come and go.
    prepareScene();
    std::optional<hyLinear::Point2> pixel;
    if (point)
        pixel = hyLinear::Point2(point->x(), point->y());
    m_scene->hover(pixel);
}

void PlateView::zoom(double notches)
{
    m_camera.zoom(m_reverseZoom ? -notches : notches);
    cameraChanged();
}

void PlateView::cancel()
{
    // Enough to end any interaction, since move and finish both do nothing without a button.
    m_button = Qt::NoButton;
    if (std::exchange(m_draggingSelection, false))
        showDrag({});
}

} // namespace zoQ
