/*
 * Renders the document to an image through a render graph. initialize() makes the database and the
 * first graph, later states set the graph up anew, and renderFrame() points the render target at a
 * frame buffer of the requested size, draws and reads it back. The document surface lends the
 * document's camera to the view camera for the length of a frame. The default surface sorts draw
 * items into named worlds and chains passes over them. The graph belongs to the draw system, so
 * this surface lists the nodes it adds in order to take them out again.
 */
#include "Sceneview/Surface/SurfaceDraw.h"

#include "Raster/Operations.h"
#include "Render/Device/DeviceContext.h"
#include "Render/Passes/Editors.h"
#include "Scene/Document.h"
#include "Trellis/Services/CallInfo.h"

#include <cmath>
#include <limits>

namespace zoDMG {

using zoGR::DepthInteraction;
using zoGR::DrawItem;
using zoGR::Space;

namespace {

constexpr hyUtil::Color kBackground{0.25f, 0.25f, 0.25f, 0.0f};

// A frame size as the image will have it, or 0 for one that cannot be.
int frameSize(const zoPLST::Dictionary& frame, std::string_view key)
{
    const auto number = zoPLST::asDouble(frame.find(key));
    if (!number || !std::isfinite(number->value()))
        return 0;
    // Truncated first, then checked against the range of int, because converting a double outside
    // that range is undefined. 640.9 gives 640, 0.5 gives 0, and 3e9 gives 0 where int has 32
    // bits.
    const double size = std::trunc(number->value());
    return size >= 1 && size <= std::numeric_limits<int>::max() ? int(size) : 0;
}

bool frameFlag(const zoPLST::Dictionary& frame, std::string_view key)
{
    // A missing flag, or one that is not a boolean, reads as false.
    const auto flag = zoPLST::asBool(frame.find(key));
    return flag && flag->value();
}

bool inWorldSpace(const DrawItem& item)
{
    return item.space == Space::World;
}

// Items with a transformer are left to SSPW, which keeps them out of the scene, selection and
// x-ray worlds.
bool placedByItself(const DrawItem& item)
{
    return inWorldSpace(item) && !item.transformer;
}

struct WorldDefinition {
    const char* name;
    zoGR::ItemFilter filter;
};

// In the order of their addition; they overlap.
std::vector<WorldDefinition> worldDefinitions()
{
    // An active item with triangles, normal depth and no transformer is in SceneTriW, SceneW and
    // SelectedW at once. One with x-ray depth is in XRayW only while inactive; once active it is
    // in SelectedW instead.
    return {
        {"SSPW", [](const DrawItem& item) { return inWorldSpace(item) && item.transformer; }},
        {"SceneTriW",
         [](const DrawItem& item) {
             return placedByItself(item) && item.hasTriangles() &&
                    item.depthInteraction == DepthInteraction::Normal;
         }},
        {"SceneLinesW",
         [](const DrawItem& item) {
             return placedByItself(item) && !item.hasTriangles() &&
                    item.depthInteraction == DepthInteraction::Normal;
         }},
        {"SceneW",
         [](const DrawItem& item) {
             return placedByItself(item) && item.depthInteraction == DepthInteraction::Normal;
         }},
        {"SelectedW", [](const DrawItem& item) { return placedByItself(item) && item.active; }},
        {"XRayW",
         [](const DrawItem& item) {
             return placedByItself(item) && !item.active &&
                    item.depthInteraction == DepthInteraction::XRay;
         }},
        {"SSW", [](const DrawItem& item) { return item.space == Space::Screen; }},
    };
}

} // namespace

const char* const SurfaceDraw::Initialize = "initialize";

SurfaceDraw::SurfaceDraw(zoGR::DrawSystem& drawSystem,
                         hy::Reference<zoGR::DataNodeStateInfo> stateInfo)
    : m_drawSystem(drawSystem), m_stateInfo(std::move(stateInfo))
{}

SurfaceDraw::~SurfaceDraw()
{
    // Another surface may have made its own database active since; that one must stay.
    if (m_database && m_drawSystem.getActiveDatabase() == m_database.get())
        m_drawSystem.setActiveDatabase(nullptr);
}

void SurfaceDraw::initialize()
{
    // Comes first, as setting up the graph may look up worlds of the database. These are virtual
    // calls, which is why this work is not done in the constructor: the derived class would not be
    // there yet.
    m_database = onSetupDatabase();
    auto state = hy::make<zoPLST::Dictionary>();
    state->insert(Initialize, hy::make<zoPLST::Bool>(true));
    onInitializeRenderState(state);
    m_renderStates.push_back(state);
    onSetupGraph(state);
    state->insert(Initialize, hy::make<zoPLST::Bool>(false));
}

void SurfaceDraw::enterRenderState(State state)
{
    m_renderStates.push_back(state);
    onSetupGraph(std::move(state));
}

void SurfaceDraw::leaveRenderState()
{
    // The initial state stays, so that there is always one to set the graph up from.
    if (m_renderStates.size() <= 1)
        return;
    m_renderStates.pop_back();
    onSetupGraph(m_renderStates.front());
}

void SurfaceDraw::updateRenderState(State state)
{
    // The state is not put on the stack, so a later enter or leave sets the graph up without it.
    onSetupGraph(std::move(state));
}

SurfaceDraw::Picture SurfaceDraw::renderFrame(const Frame& frame)
{
    if (!frame)
        return nullptr;
    // Sizes are settled before anything is changed, so an early return has nothing to restore.
    const int width = frameSize(*frame, "width"), height = frameSize(*frame, "height");
    if (width < 1 || height < 1)
        return nullptr;

    hyRen::FBOInfo info;
    info.width = width;
    info.height = height;
    info.depth = true;
    info.multisample = frameFlag(*frame, "multisample");
    const hyRen::FBOKey key = zoGR::DrawSystem::createFBOKey(info);

    zoGR::RenderTargetNode& target = renderTargetNode();
    // The target is shared by all frames, so its former key is put back below, also when no
    // picture could be read.
    const hyRen::FBOKey previous = target.getFBO();
    target.setFBO(key);
    onPreRenderFrame(frame);

    m_drawSystem.draw(target);
    // Null where the device cannot make a frame buffer of this size.
    hyRen::FrameBuffer& frameBuffer = m_drawSystem.getRenDeviceContext().frameBuffer(key);
    Picture picture = frameBuffer.isComplete() ? frameBuffer.readBack() : nullptr;

    // Runs whether or not there is a picture, so that whatever onPreRenderFrame() changed is
    // undone.
    onPostRenderFrame(frame);
    target.setFBO(previous);
    if (picture && frameFlag(*frame, "upsideDown"))
        hyImage::imageFlipVertical(*picture);
    return picture;
}

DocumentSurfaceDraw::DocumentSurfaceDraw(zoGR::DrawSystem& drawSystem,
                                         hy::Reference<zoGR::DataNodeStateInfo> stateInfo)
    : SurfaceDraw(drawSystem, std::move(stateInfo)),
      m_viewCamera(&zoGR::GraphEditor(drawSystem.getGraph()).add<zoGR::CameraNode>("ViewCam"))
{}

void DocumentSurfaceDraw::onPreRenderFrame(const Frame& frame)
{
    const int width = frameSize(*frame, "width"), height = frameSize(*frame, "height");
    // Saved before the document is looked up, because onPostRenderFrame() restores it even when
    // there is no document.
    m_savedCamera = m_viewCamera->getCamera();
    const auto* document = zoSupport::ci().find<zoDMD::Document>();
    if (!document)
        return;

    // A copy: the viewport and aspect of the image never reach the document's own camera.
    hyGeom::Camera camera = document->camera().get();
    camera.setViewport({{0, 0}, {double(width), double(height)}});
    hyGeom::AngleAspect shape = camera.getAngleAspect();
    // Divided as doubles, since 1920 / 1080 in integers would give 1 and not 1.78. The height is
    // at least 1, as renderFrame() turns smaller ones away.
    shape.aspect = double(width) / double(height);
    camera.setAngleAspect(shape);
    m_viewCamera->setCamera(camera);
}

void DocumentSurfaceDraw::onPostRenderFrame(const Frame&)
{
    m_viewCamera->setCamera(m_savedCamera);
}

DefaultDocumentSurfaceDraw::~DefaultDocumentSurfaceDraw()
{
    // Done here, while the base class still holds its reference to the database whose worlds the
    // nodes are connected to.
    removeGraph();
}

zoGR::ListWorld* DefaultDocumentSurfaceDraw::world(std::string_view name) const
{
    // Null for an unknown name. The callers below dereference the answer unchecked, so a world
    // renamed in worldDefinitions() must be renamed there too.
    const auto found = m_worlds.find(name);
    return found == m_worlds.end() ? nullptr : found->second;
}

hy::Reference<zoGR::Database> DefaultDocumentSurfaceDraw::onSetupDatabase()
{
    auto database = hy::make<zoGR::Database>(drawSystem());
    drawSystem().setActiveDatabase(database.get());
    database->setCameraControlsBBox(
        [this](hyGeom::BoundingBox& box) { getCameraControlsBBox(box); });
    // Not const, since the filter is moved out of the definition. The node is stored by name,
    // because the graph setup and the bounding box ask for worlds that way.
    for (WorldDefinition& definition : worldDefinitions()) {
        const int index = database->addWorld(definition.name, std::move(definition.filter));
        m_worlds[definition.name] = &database->getWorldNode(index);
    }
    return database;
}

void DefaultDocumentSurfaceDraw::removeGraph()
{
    zoGR::GraphEditor editor(drawSystem().getGraph());
    // Newest first, so that every state goes before the one that it follows.
    for (auto node = m_graphNodes.rbegin(); node != m_graphNodes.rend(); ++node)
        editor.remove(*node);
    m_graphNodes.clear();
    m_renderCamera = nullptr;
}

void DefaultDocumentSurfaceDraw::onSetupGraph(State)
{
    removeGraph();
    zoGR::Graph& graph = drawSystem().getGraph();
    // Nodes from this index on count as this surface's own. The view camera was added in the
    // constructor, so it lies before the index and survives a new setup.
    const size_t before = graph.nodes().size();
    zoGR::GraphEditor editor(graph);

    m_renderCamera = &editor.add<zoGR::CameraNode>("RenCam");
    // The passes below use the render camera, not the view camera; this node stands between the
    // two, fed by the view camera and by both worlds of inactive depth kinds.
    auto& clipPlanes = editor.add<zoGR::UpdateClipPlanesNode>("UpdateClipPlanes");
    editor.connect(*viewCameraNode(), clipPlanes, "viewCamera");
    editor.connect(*world("SceneW"), clipPlanes, "world");
    editor.connect(*world("XRayW"), clipPlanes, "world");
    editor.connect(clipPlanes, *m_renderCamera, "renCamera");

    zoGR::RenderTargetNode& target = renderTargetNode();
    // From here on the order of the statements matters: target.lastState() is asked anew for each
    // pass, so that a pass follows those added before it.
    target.appendState(editor, editor.add<zoGR::ClearNode>("Clear", kBackground));
    zoGR::GroundShadowEditor(drawSystem()).add(target, *world("SceneW"), *m_renderCamera);

    auto& triangles = editor.add<zoGR::RenderNode>("RenderTri");
    // Pushes the triangles slightly back in depth, so that lines lying on their surface are not
    // hidden by them.
    triangles.enablePolygonOffset(1.0f, 1.0f);
    triangles.appendTo(editor, target.lastState(), *world("SceneTriW"), *m_renderCamera);
    editor.add<zoGR::RenderNode>("RenderLines")
        .appendTo(editor, target.lastState(), *world("SceneLinesW"), *m_renderCamera);

    zoGR::GlowEditor(drawSystem())
        .add(target, *world("SelectedW"), *m_renderCamera, hyUtil::Color::white);
    zoGR::XRayEditor(drawSystem()).add(target.lastState(), *world("XRayW"), *m_renderCamera);
    zoGR::XRayEditor facing(drawSystem());
    // SSPW is chosen by space and transformer alone, so active items and other depth interactions
    // have to be sorted out here.
    facing.setBehindFilter([](const DrawItem& item) {
        return !item.active && item.depthInteraction == DepthInteraction::Normal;
    });
    facing.add(target.lastState(), *world("SSPW"), *m_renderCamera);
    zoGR::ScreenSpaceEditor(drawSystem()).add(target.lastState(), *world("SSW"), *m_renderCamera);

    // Also catches the nodes that the glow, shadow and other editors added by themselves. With 3
    // nodes before and 20 now, those at 3 to 19 are recorded, in the order of their addition,
    // which removeGraph() relies on.
    for (size_t i = before; i < graph.nodes().size(); ++i)
        m_graphNodes.push_back(graph.nodes()[i].get());
}

void DefaultDocumentSurfaceDraw::getCameraControlsBBox(hyGeom::BoundingBox& box) const
{
    // Starting afresh discards what the caller passed in; if neither world has a valid box, the
    // caller gets this default one.
    box = {};
    const auto excluded = [](const DrawItem& item) {
        return item.type != zoGR::ItemType::Model || !item.hasTriangles();
    };
    for (const char* name : {"SceneW", "XRayW"}) {
        const hyGeom::BoundingBox found = world(name)->getBoundingBox(excluded);
        if (found.isValid())
            box.extend(found);
    }
}

} // namespace zoDMG
