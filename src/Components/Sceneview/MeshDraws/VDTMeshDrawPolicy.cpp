/*
 * Turns the state of a print-preparation mesh into draw items. shouldDraw filters by the isolation
 * list, drawPartitionTriangles chooses shader, colour and fade for the surface, and
 * drawPartitionEdges and drawExtra lay outlines and error marks over it. The modes and clipping
 * planes live in the policy, while the isolated and highlighted meshes are looked up in the
 * registry at draw time. A changed mode goes through change() to modified(), which informs the
 * document draw. What is set on a Draw stays there from one emit to the next, so the order of
 * setters and emits matters.
 */
#include "Sceneview/MeshDraws/VDTMeshDrawPolicy.h"

#include "Render/Shaders/StockShaders.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Document.h"
#include "Scene/Exposure.h"
#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Sceneview/MeshDraws/VDTShaders.h"
#include "Sceneview/Overlays/ImageAffordance.h"
#include "Sceneview/Overlays/NamedImage.h"
#include "Trellis/ItemTags.h"
#include "Trellis/Services/Registry.h"
#include "Weft/CompactMeshes.h"

#include <cstdio>

namespace zoDMG {

using hyUtil::Color;

namespace {

constexpr Color kFDMMesh{0.949f, 0.9451f, 0.9216f, 1.0f};
constexpr Color kSelectedMesh{0.4f, 0.78f, 1.0f, 1.0f};
constexpr Color kRepairMesh{1.0f, 0.33f, 0.33f, 1.0f};
constexpr float kHighlightFade = 0.7f; // alpha of the meshes that are not highlighted
constexpr float kMisfitFade = 0.4f;    // alpha of a mesh outside the build volume
constexpr Color kWireframe{1.0f, 1.0f, 0.55f, 0.4f};
constexpr Color kBackFaces{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color kSupports{0.4f, 130 / 255.0f, 1.0f, 1.0f};
constexpr Color kHardEdges{1.0f, 0.6f, 0.0f, 1.0f};
constexpr float kBoundaryWidth = 2.0f; // pixels
constexpr Color kOverhangA{1.0f, 180 / 255.0f, 5 / 255.0f, 1.0f};
constexpr Color kOverhangB{0.95f, 1.0f, 0.46f, 1.0f};
constexpr int kBoundaryPieceVertices = 8192;

const char* const kSphereMap = "Veldt/SphereMap.png";

// A key that was never set reads as null.
template <class T>
T registryValue(const char* key, T unset)
{
    const zoRFL::Value value = zoSupport::getRegistryKey(key);
    return value.isNull() ? unset : value.as<T>();
}

// The pointer serves only for comparison with the mesh being drawn and is not followed. An unset
// key gives null, which matches no mesh.
const zoDMD::WFTMesh* registryMesh(const char* key)
{
    return registryValue<zoDMD::WFTMesh*>(key, nullptr);
}

// Null when no document draw is registered, so callers test the result before using it.
DocumentDraw* documentDraw()
{
    return zoSupport::ci().find<DocumentDraw>();
}

// Makes a new shader on each call, so a caller can change its colour and add clipping planes
// without touching other items.
hy::Reference<VDTDLPShader> sphereMapped(const Color& color)
{
    auto shader = hy::make<VDTDLPShader>();
    shader->text.setImageKey(namedImage(kSphereMap));
    shader->baseColor.set(color);
    return shader;
}

// Mesh positions are in object space, but the error markers are placed in world space. The point
// stands on the left of the matrix, so it is treated as a row vector.
hyLinear::Point toWorld(const hyLinear::PointFlt& point, const hyLinear::AffineMatrix& objToWorld)
{
    return hyLinear::Point(point.x, point.y, point.z) * objToWorld;
}

} // namespace

// The mode is a reference to one of the policy's flags. Setting the value it already has returns
// early and causes no redraw.
void VDTMeshDrawPolicy::change(bool& mode, bool on)
{
    if (mode == on)
        return;
    mode = on;
    modified();
}

void VDTMeshDrawPolicy::modified()
{
    if (DocumentDraw* draws = documentDraw())
        draws->setDrawPolicyModified(typeid(VDTMeshDraw));
}

// Planes accumulate until clearClippingPlanes(); adding the same plane twice keeps it twice.
void VDTMeshDrawPolicy::addClippingPlane(const hyLinear::Plane& plane)
{
    m_clippingPlanes.push_back({plane, false});
    modified();
}

void VDTMeshDrawPolicy::addSelectionClippingPlane(const hyLinear::Plane& plane)
{
    m_clippingPlanes.push_back({plane, true});
    modified();
}

void VDTMeshDrawPolicy::clearClippingPlanes()
{
    m_clippingPlanes.clear();
    if (DocumentDraw* draws = documentDraw())
        draws->markMembersDirty(typeid(VDTMeshDraw));
}

// Copies the planes that apply into the shader. With one general and one selection-only plane, a
// selected mesh gets both and any other mesh gets the first. Planes are added to what the shader
// holds, so pass a newly made one.
void VDTMeshDrawPolicy::addClippingPlanes(zoGR::Shader& shader, bool selected) const
{
    for (const ClippingPlane& plane : m_clippingPlanes) {
        if (selected || !plane.selectionOnly)
            shader.clippingPlanes().add(plane.plane);
    }
}

// Outside isolation mode every mesh passes. Inside it the registry lists the meshes under keys
// numbered from 1, so a count of 2 reads the entries ending in .1 and .2. An unset count reads as
// 0 and hides every mesh.
bool VDTMeshDrawPolicy::shouldDraw(const zoDMD::WFTMesh* mesh)
{
    if (!m_isolationMode)
        return true;
    const int count = int(registryValue<double>("zo.VeldtIsolatedMeshesCount", 0));
    for (int i = 1; i <= count; ++i) {
        // The prefix takes 21 characters and an int at most 11 more, so 64 bytes hold any key.
        char key[64];
        std::snprintf(key, sizeof key, "zo.VeldtIsolatedMesh.%d", i);
        if (registryMesh(key) == mesh)
            return true;
    }
    return false;
}

// Later choices override earlier ones: the printer's look, then selection, then repair, and last
// the two fades, which change alpha alone. A selected mesh that needs repair and does not fit is
// thus drawn in the repair colour at alpha 0.4, and its selection shows only through setActive.
void VDTMeshDrawPolicy::drawPartitionTriangles(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, int,
                                               hy::Reference<zoGR::Mesh> partMesh, bool candidate,
                                               bool selected)
{
    draw.setType(zoGR::ItemType::Model);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    // The mesh under the pointer glows as a selected one does, in its own colour.
    draw.setActive(selected || candidate);
    draw.setDrawable(true);
    draw.setPickable(true);

    // Without a printer the filament look, and nothing fades for fit.
    const zoDMD::VDTPrinter* printer = zoDMD::vdtGetPrinter();
    hy::Reference<VDTShader> shader;
    Color color = kFDMMesh;
    if (printer && printer->isDLP()) {
        shader = sphereMapped(Color::white);
        color = Color::white;
    } else {
        shader = hy::make<VDTFDMShader>();
    }
    if (selected)
        color = kSelectedMesh;
    const bool needsRepair = mesh->needsRepair();
    if (needsRepair) {
        draw.addTag(zoSupport::VDTModelErrorTag);
        color = kRepairMesh;
    }
    // While no mesh is registered as highlighted the lookup gives null, so all meshes fade.
    if (m_highlightMode && registryMesh("zo.VeldtHighlightMesh") != mesh)
        color.a = kHighlightFade;
    // The misfit alpha replaces the highlight alpha and is not multiplied with it: a mesh with
    // both ends at 0.4, not 0.28.
    if (printer && !m_isolationMode && !printer->meshFitsInBuildVolume(*mesh->owner()))
        color.a = kMisfitFade;

    shader->baseColor.set(color);
    addClippingPlanes(*shader, selected);
    draw.setColor(color);
    draw.setShader(shader);
    draw.setGeometry(std::move(partMesh));
    draw.emit();
    // The caller's Draw outlives this call, so a tag left on it would mark later items as broken
    // too.
    draw.removeTag(zoSupport::VDTModelErrorTag);
}

// Draws the same triangles again with the polygon mode set to outline, so no separate line mesh is
// needed.
void VDTMeshDrawPolicy::drawPartitionEdges(zoGR::Draw& draw, const zoDMD::WFTMesh*, int,
                                           hy::Reference<zoGR::Mesh> partMesh, bool, bool)
{
    if (!m_isolationMode && !m_wireframeMode)
        return;
    draw.setType(zoGR::ItemType::Model);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    draw.setDrawable(true);
    draw.setPickable(true);
    draw.setColor(kWireframe);
    draw.setActive(false);
    auto shader = hy::make<zoGR::OrientedColorShader>(kWireframe, kBackFaces);
    shader->rasterizerState().polygonMode = zoGR::PolygonMode::Outline;
    draw.setShader(shader);
    draw.setGeometry(std::move(partMesh));
    draw.emit();
}

void VDTMeshDrawPolicy::drawCompactMesh(zoGR::Draw& draw, bool pickable, bool selected,
                                        const hy::Reference<hyGeom::CompactMesh>& mesh)
{
    draw.setType(zoGR::ItemType::Model);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    draw.setPickable(pickable);
    // Supports glow with their mesh alone.
    draw.setActive(selected);
    auto shader = sphereMapped(kSupports);
    addClippingPlanes(*shader, selected);
    draw.setColor(kSupports);
    draw.setShader(shader);
    draw.setMesh(mesh);
    draw.emit();
}

// Adds hard edges, open boundaries, and markers at non-manifold vertices and problem faces, each
// only where the mesh has them.
void VDTMeshDrawPolicy::drawExtra(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, bool, bool selected)
{
    // Red alone would not tell where a mesh is broken, so a selected one shows it whatever the
    // mode.
    if (!m_isolationMode && !m_showErrorsMode && !(selected && mesh->needsRepair()))
        return;
    const zoWFT::Mesh* const halfEdges = mesh->getMesh().get();
    const zoWFT::PositionAttribute& positions = halfEdges->getPosition3f();
    draw.setShader(nullptr);
    draw.setPickable(false);
    draw.setActive(false);

    if (showEdges()) {
        const zoWFT::CopyEdgesToCompactMesh edges(halfEdges);
        if (edges.hard) {
            draw.setColor(kHardEdges);
            draw.setMesh(edges.hard, zoGR::Primitive::Lines);
            draw.emit();
        }
    }

    if (const auto& boundaries = mesh->getBoundaries(); boundaries && boundaries->size() > 0) {
        draw.setDebugString("WFT boundary");
        std::vector<hy::Reference<hyGeom::CompactMesh>> lines;
        for (size_t i = 0; i < boundaries->size(); ++i) {
            zoWFT::copyBoundaryToCompactMeshes(halfEdges, *boundaries, i, lines,
                                               kBoundaryPieceVertices);
            for (const auto& piece : lines) {
                draw.setMesh(piece, zoGR::Primitive::Lines);
                draw.setColor(Color::white);
                draw.setShader(hy::make<zoGR::SolidColorShader>(Color::red, kBoundaryWidth));
                draw.emit();
            }
        }
    }

    const hyLinear::AffineMatrix objToWorld = zoDMD::objToWorld(*mesh->owner());
    ImageAtPoint vertexMarker("Veldt/VertexHighlight.png", AffordanceAlignment::Center);
    ImageAtPoint faceMarker("Veldt/ErrorHighlight.png", AffordanceAlignment::Center);

    // The count is tested first, so that a mesh without such vertices is spared the walk over all
    // of them.
    if (mesh->getNumNonManifoldVertices() > 0) {
        draw.setDepthInteraction(zoGR::DepthInteraction::XRay);
        draw.setShader(nullptr);
        draw.setColor(Color::red);
        draw.pushTransform();
        for (zoWFT::VertexID vertex : halfEdges->vertices()) {
            if (!halfEdges->isVertexNonManifold(vertex))
                continue;
            // Each marker starts from a reset transform, not from what the previous one left; the
            // push and pop around the loop give the caller its own transform back.
            draw.setTransform({});
            vertexMarker.setWorldPosition(toWorld(positions[vertex], objToWorld));
            vertexMarker.draw(draw);
        }
        draw.popTransform();
    }

    if (!mesh->problemFaces().empty()) {
        draw.setDepthInteraction(zoGR::DepthInteraction::XRay);
        draw.setShader(nullptr);
        draw.setColor(Color::red);
        draw.pushTransform();
        for (zoWFT::FaceID face : mesh->problemFaces()) {
            if (!halfEdges->isFaceValid(face))
                continue;
            // Sums a third of each corner, which gives the centroid of a triangle: corners
            // (0,0,0), (3,0,0) and (0,3,0) lead to (1,1,0).
            hyLinear::Point centre;
            for (zoWFT::VertexID corner : halfEdges->getFaceVertices(face))
                centre += hyLinear::Vector(toWorld(positions[corner], objToWorld)) / 3.0;
            draw.setTransform({});
            faceMarker.setWorldPosition(centre);
            faceMarker.draw(draw);
        }
        draw.popTransform();
    }
}

// Only prepares colour, glow and shader; emitting the faces is left to the caller.
void VDTMeshDrawPolicy::shadeOverhangFaces(zoGR::Draw& draw)
{
    draw.setColor(kOverhangA);
    draw.setActive(true);
    auto shader = hy::make<VDTOverhangShader>();
    shader->color0.set(kOverhangA);
    shader->color1.set(kOverhangB);
    draw.setShader(shader);
}

} // namespace zoDMG
