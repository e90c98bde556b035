/*
 * Chains the passes of a target and does their work when the graph is evaluated. Each appended
 * pass is wired between the last state and a new one, so evaluating the newest state runs the
 * passes in the order they were appended. Cameras and worlds are inputs of a pass, which means
 * that a fitted or copied camera is up to date before the pass reads it.
 */
#include "Render/Graph/Nodes.h"

#include "Keel/Containers.h"
#include "Render/Device/SavedState.h"
#include "Render/Passes/Painter.h"

#include <algorithm>

namespace zoGR {
namespace {

// The depth range reaches this share of its own size, and a little more, beyond the scene.
constexpr double kDepthMargin = 0.01;
constexpr double kMinDepthMargin = 0.01; // cm
// A nearer plane than this share of the far one would leave too little depth resolution.
constexpr double kMinNearShare = 1e-3;

} // namespace

RenderTargetNode::RenderTargetNode(hy::Reference<DataNodeStateInfo> states)
    : m_stateInfo(std::move(states))
{
    m_stateInfo->m_states.push_back(this);
}

RenderTargetNode::~RenderTargetNode()
{
    // The list is shared and can outlive this node, so lastState() would otherwise return a
    // destroyed one.
    hy::erase(m_stateInfo->m_states, this);
}

void RenderTargetNode::appendState(GraphEditor& editor, Node& pass)
{
    // Has to precede the next line, where the new node's constructor makes it the last state; the
    // pass would then be fed by its own result.
    editor.connect(lastState(), pass);
    editor.connect(pass, editor.add<RenderTargetNode>(name(), m_stateInfo), "target");
}

void CameraNode::evaluate(hyRen::DeviceContext&)
{
    // Without such an input the loop does nothing and the camera set earlier stays; with several,
    // the last one wins.
    for (const CameraNode* source : inputs<CameraNode>("renCamera"))
        setCamera(source->getCamera());
}

void UpdateClipPlanesNode::evaluate(hyRen::DeviceContext&)
{
    hyGeom::Camera camera;
    for (const CameraNode* source : inputs<CameraNode>("viewCamera"))
        camera = source->getCamera();

    hyLinear::Range3d seen;
    for (const ListWorld* world : inputs<ListWorld>("world"))
        seen.include(world->getBoundingBox() * camera.getWorldToEye());

    hyGeom::EyeSpaceFrustum frustum = camera.getFrustum();
    // The eye looks along negative z. A perspective view with nothing in front of the eye keeps
    // the range it had, as does an empty scene.
    if (!seen.isEmpty() && (frustum.orthographic || seen.min.z < 0)) {
        const double margin = kDepthMargin * seen.size().z + kMinDepthMargin;
        hyLinear::Range1d& depths = frustum.depthRange;
        // Negating swaps the ends. Items from z = -30 to z = -10 get a margin of 0.01 * 20 + 0.01
        // = 0.21, and so depths from 9.79 to 30.21.
        depths = {-seen.max.z - margin, -seen.min.z + margin};
        // Near must stay positive in perspective. Items from z = -90 to z = 10 give depths from
        // -11.01 to 91.01, and near is raised to 0.09101.
        if (!frustum.orthographic)
            depths.min = std::max(depths.min, kMinNearShare * depths.max);
        camera.setFrustum(frustum);
    }
    setCamera(camera);
}

void ClearNode::evaluate(hyRen::DeviceContext&)
{
    glClearColor(m_color.r, m_color.g, m_color.b, m_color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldPassNode::appendTo(GraphEditor& editor, RenderTargetNode& target, ListWorld& world,
                             CameraNode& camera)
{
    editor.connect(camera, *this, "camera");
    editor.connect(world, *this, "world");
    target.appendState(editor, *this);
}

void WorldPassNode::evaluate(hyRen::DeviceContext& device)
{
    const auto worlds = inputs<ListWorld>("world");
    const auto cameras = inputs<CameraNode>("camera");
    if (worlds.empty() || cameras.empty())
        return;
    if (const ItemList items = worlds.front()->items(); !items.empty()) {
        // Undoes at the end of this block what render() sets, so that the depth test and polygon
        // offset do not reach the next pass.
        const hyRen::SavedState saved;
        render(device, items, cameras.front()->getCamera());
    }
}

void RenderNode::render(hyRen::DeviceContext& device, const ItemList& items,
                        const hyGeom::Camera& camera)
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(m_polygonOffset.first, m_polygonOffset.second);
    Painter(device, camera).paintScene(items);
}

} // namespace zoGR
