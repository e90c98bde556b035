/*
 * Turns an editable mesh into render items: one render mesh for each part of its partition,
 * overlays for selected and overhanging faces, and edge lines. onDraw builds the part meshes when
 * their list is empty, and the change handlers ask for a rebuild by emptying it. The overlays are
 * made after the parts, because they borrow the parts' vertex arrays. One Draw object passes
 * through the steps, with the policy choosing colours and shaders on it, and a setting made in one
 * step lasts until a later step replaces it.
 */
#include "Sceneview/MeshDraws/WFTMeshDraw.h"

#include "Render/Shaders/StockShaders.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/FaceStrips.h"
#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/MeshDraws/Exposure.h"
#include "Sceneview/Priorities.h"
#include "Weft/CompactMeshes.h"

#include <set>

namespace zoDMG {

using hyUtil::Color;

namespace {

constexpr Color kHoveredSelected{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kHovered{0.7f, 0.7f, 0.5f, 1.0f};
constexpr Color kSelected{0.9f, 0.9f, 0.0f, 1.0f};
constexpr Color kPlain{0.5f, 0.5f, 0.7f, 1.0f};
constexpr Color kEdgeView{1.0f, 0.67f, 0.67f, 1.0f};
constexpr Color kBackFaces{0.6f, 0.6f, 0.6f, 1.0f};
// The alpha of 0.1 keeps these edges faint beside the opaque boundary edges.
constexpr Color kRegularEdges{0.2f, 0.1f, 0.0f, 0.1f};
constexpr Color kBoundaryEdges{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kSelectedFaces{0.9f, 0.9f, 0.0f, 1.0f};
constexpr Color kOverhangFaces{0.46f, 0.95f, 1.0f, 1.0f};

// The hues repeat after 36 calls, since 36 * 50 = 1800 = 5 * 360.
constexpr float kHueStep = 50; // degrees
// For the process: part colours follow the order of the calls, from 260 degrees on.
uint32_t hueCounter = 210;

Color nextPartColor()
{
    // The step comes before the use, so the first calls give 260, 310, 0 (from 360) and 50
    // degrees.
    hueCounter += uint32_t(kHueStep);
    return hyUtil::HSLtoRGB({float(hueCounter % 360), 1.0f, 0.5f}, 1.0f);
}

// A selected face arrives as a sub-item of the object and does not count here; onDraw collects the
// selected ones separately.
bool holdsWholeObject(SelectionRange range, const zoDMD::Object* object)
{
    for (const SelectionItem& item : range) {
        if (item.object == object && !item.isSubItem())
            return true;
    }
    return false;
}

// A null mesh means that there are no such lines, and the draw is then left as it was.
void drawLines(zoGR::Draw& draw, const hy::Reference<hyGeom::CompactMesh>& lines,
               const Color& color)
{
    if (!lines)
        return;
    draw.setColor(color);
    draw.setMesh(lines, zoGR::Primitive::Lines);
    draw.emit();
}

} // namespace

// Emits one part in the look that the hover and selection flags call for. It sets type, depth,
// picking and drawability anew for each part, so nothing left on the draw by an earlier step
// carries over into them.
void WFTMeshDrawPolicy::drawPartitionTriangles(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, int,
                                               hy::Reference<zoGR::Mesh> partMesh, bool candidate,
                                               bool selected)
{
    // Taken whether or not part colours are shown, so the hue moves on with each part drawn.
    const Color partColor = nextPartColor();
    // The test for both flags must come first, since either of the later tests would also match a
    // mesh that is hovered and selected.
    const Color state = candidate && selected ? kHoveredSelected
                        : candidate           ? kHovered
                        : selected            ? kSelected
                                              : kPlain;
    const bool active = candidate || selected;

    draw.setType(zoGR::ItemType::Model);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    draw.setDrawable(true);
    draw.setPickable(true);
    draw.setColor(state);
    draw.setActive(active);

    // The parts of an editable mesh carry no texture coordinates, so the textured look never
    // applies here.
    if (!showEdges()) {
        // State wins over part colour, and part colour over the mesh's own. A hovered mesh is
        // kHovered even with parts shown; at rest with parts hidden it has the colour from
        // getColor().
        const Color look = active ? state : showParts() ? partColor : mesh->getColor();
        draw.setShader(hy::make<zoGR::LambertShader>(look));
    } else {
        // With edges shown the shader ignores hover and selection; these reach the draw only
        // through the colour and the active flag set above.
        draw.setShader(
            hy::make<zoGR::OrientedColorShader>(showParts() ? partColor : kEdgeView, kBackFaces));
    }
    draw.setGeometry(std::move(partMesh));
    draw.emit();
}

// Clears the face shader and the active flag before the early return, so that the overlay look of
// the steps before does not leak into what is drawn next.
void WFTMeshDrawPolicy::drawExtra(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, bool, bool)
{
    draw.setShader(nullptr);
    draw.setActive(false);
    if (!showEdges())
        return;
    // Edges lie on the faces and must not take the hits meant for them.
    draw.setPickable(false);
    const zoWFT::CopyEdgesToCompactMesh edges(mesh->getMesh().get());
    drawLines(draw, edges.regular, kRegularEdges);
    drawLines(draw, edges.boundary, kBoundaryEdges);
    drawLines(draw, edges.hard, Color::white);
}

// Sets the look only; onDraw emits the meshes afterwards.
void WFTMeshDrawPolicy::shadeSelectedFaces(zoGR::Draw& draw)
{
    draw.setColor(kSelectedFaces);
    draw.setActive(true);
    draw.setShader(hy::make<zoGR::OrientedColorShader>(kSelectedFaces, kBackFaces));
}

void WFTMeshDrawPolicy::shadeOverhangFaces(zoGR::Draw& draw)
{
    draw.setColor(kOverhangFaces);
    draw.setActive(true);
    draw.setShader(hy::make<zoGR::SolidColorShader>(kOverhangFaces));
}

struct WFTMeshDraw::Impl {
    // Indexed by part number. An empty list tells onDraw to build it.
    std::vector<hy::Reference<zoGR::Mesh>> partMeshes;
    std::vector<hy::Reference<zoGR::Mesh>> selectedFaceMeshes;
    std::vector<hy::Reference<zoGR::Mesh>> overhangFaceMeshes;
    // Owned here, and replaced whole at every fill.
    std::map<int, hyGeom::MeshSequenceShort> selectedSequences;
    std::map<int, hyGeom::MeshSequenceShort> overhangSequences;
    // The partition whose arrays the render meshes show; held so that they stay alive.
    hy::Reference<zoWFT::Partition> partition;
};

WFTMeshDraw::WFTMeshDraw(DocumentDraw* documentDraw, zoDMD::WFTMesh* mesh)
    : ObjectDraw(documentDraw, mesh->owner()), m_impl(std::make_unique<Impl>())
{}

WFTMeshDraw::~WFTMeshDraw() = default;

zoDMD::WFTMesh* WFTMeshDraw::getMesh() const
{
    return getObject()->find<zoDMD::WFTMesh>();
}

void WFTMeshDraw::setClientTransform(const hyLinear::AffineMatrix& transform)
{
    m_clientTransform = transform;
    setModified();
}

// Only a change of the mesh attribute drops the part meshes; other attributes of the object do not
// affect them.
void WFTMeshDraw::onObjectModified(const zoDMD::Modification& change)
{
    ObjectDraw::onObjectModified(change);
    if (change.attribute() == getMesh())
        m_impl->partMeshes.clear();
}

// No single attribute is named here, so the part meshes are dropped whatever has changed.
void WFTMeshDraw::onObjectTxnModified()
{
    ObjectDraw::onObjectTxnModified();
    m_impl->partMeshes.clear();
}

// Appends, so the list must be empty on entry. The partition is stored first because the vertex
// arrays point into it.
void WFTMeshDraw::buildPartMeshes(const zoDMD::WFTMesh& mesh)
{
    m_impl->partition = mesh.getPartition();
    const zoWFT::Partition& partition = *m_impl->partition;
    for (int i = 0; i < partition.size(); ++i) {
        const zoWFT::Part& part = partition.part(i);
        auto vertices =
            hy::make<zoGR::VertexArrays>(m_impl->partition, part.vertices(), part.normals());
        m_impl->partMeshes.push_back(hy::make<zoGR::Mesh>(vertices, part.drawStrips()));
    }
}

// Groups the faces by part and makes one mesh for each part that has some. The strips go into the
// caller's map, which must be a member of Impl so that it outlives the call.
std::vector<hy::Reference<zoGR::Mesh>>
WFTMeshDraw::faceMeshes(const zoDMD::WFTMesh& mesh, const std::vector<zoWFT::FaceID>& faces,
                        std::map<int, hyGeom::MeshSequenceShort>& sequences) const
{
    // The set drops duplicates, such as a face that belongs to two selected sub-items.
    zoDMA::wftFacesToPartMeshSequence(&mesh, std::set<zoWFT::FaceID>(faces.begin(), faces.end()),
                                      sequences);
    std::vector<hy::Reference<zoGR::Mesh>> meshes;
    for (const auto& [part, strips] : sequences) {
        // A part number beyond the list has no vertex arrays to borrow, so it is skipped.
        if (strips.empty() || part >= int(m_impl->partMeshes.size()))
            continue;
        // Shares the part's vertices and differs only in its strips, so an overlay lies exactly on
        // the surface it marks.
        meshes.push_back(hy::make<zoGR::Mesh>(m_impl->partMeshes[part]->vertices(), strips));
    }
    return meshes;
}

// Prepares the part and overlay meshes, then emits in a fixed order: part triangles, selected
// faces, overhangs, part edges, extras. A missing or hidden mesh, or a refusal by the policy, ends
// it before anything is built.
void WFTMeshDraw::onDraw(zoGR::DrawContext& context, SelectionRange selection,
                         SelectionRange candidates, const hy::Reference<zoGR::DrawPolicy>& given)
{
    const hy::Reference<WFTMeshDrawPolicy> policy = drawPolicy(given);
    zoDMD::Object* const object = getObject();
    const bool selected = holdsWholeObject(selection, object);
    const bool candidate = holdsWholeObject(candidates, object);

    zoGR::Draw draw(context, static_cast<ObjectDraw*>(this));
    draw.setDebugString("WFTMesh");
    const zoDMD::WFTMesh* const mesh = getMesh();
    if (!mesh || !mesh->visible() || !mesh->getMesh() || !policy->shouldDraw(mesh))
        return;

    if (m_impl->partMeshes.empty())
        buildPartMeshes(*mesh);

    std::vector<zoWFT::FaceID> chosen;
    for (const SelectionItem& item : selection) {
        if (item.object != object || !item.isSubItem())
            continue;
        // A sub-object that does not resolve to a face selection adds nothing.
        if (const auto faces = mesh->asSelection(item.subObject))
            chosen.insert(chosen.end(), faces->faces().begin(), faces->faces().end());
    }
    m_impl->selectedFaceMeshes = faceMeshes(*mesh, chosen, m_impl->selectedSequences);

    // Without a print state there are no overhangs to show.
    std::vector<zoWFT::FaceID> overhangs;
    if (const auto* state = object->find<zoDMD::VDTMeshState>()) {
        if (const auto& regions = state->supportRegions(); regions && !regions->empty()) {
            for (const auto& faceSet : regions->faceSets) {
                // Single face sets may be null even when the regions are not empty.
                if (faceSet)
                    overhangs.insert(overhangs.end(), faceSet->faces().begin(),
                                     faceSet->faces().end());
            }
        }
    }
    // Cleared first, so that overhangs of an earlier draw do not remain when there are none now.
    m_impl->overhangSequences.clear();
    m_impl->overhangFaceMeshes.clear();
    if (!overhangs.empty())
        m_impl->overhangFaceMeshes = faceMeshes(*mesh, overhangs, m_impl->overhangSequences);

    // Points multiply from the left, so the object's world transform acts first and the client's
    // after it.
    draw.preMultiplyTransform(zoDMD::objToWorld(*object) * m_clientTransform);

    const int parts = int(m_impl->partMeshes.size());
    for (int i = 0; i < parts; ++i)
        policy->drawPartitionTriangles(draw, mesh, i, m_impl->partMeshes[i], candidate, selected);

    policy->shadeSelectedFaces(draw);
    for (const auto& faces : m_impl->selectedFaceMeshes) {
        draw.setGeometry(faces);
        draw.emit();
    }
    if (policy->showOverhangs()) {
        policy->shadeOverhangFaces(draw);
        for (const auto& faces : m_impl->overhangFaceMeshes) {
            draw.setGeometry(faces);
            draw.emit();
        }
    }

    // A second pass over the parts, so that a policy which draws part edges adds them after the
    // triangles and overlays of the whole mesh.
    for (int i = 0; i < parts; ++i)
        policy->drawPartitionEdges(draw, mesh, i, m_impl->partMeshes[i], candidate, selected);
    policy->drawExtra(draw, mesh, candidate, selected);
    drawExtra(draw, selection, candidates, policy);
}

// Reflection is set up at each call, but the callback is added only when the first-time claim
// yields a broadcaster, so repeated calls do not install it twice.
void wftInitialize()
{
    wftInitializeReflection();
    static bool firstTime = true;
    auto* broadcaster = zoSupport::claimFirstTime(firstTime);
    if (!broadcaster)
        return;
    broadcaster->getSignal<RegisterObjectDrawMsg>(kEditableMeshPriority)
        .addCallback([](RegisterObjectDrawMsg& message) {
            DocumentDraw& documentDraw = message.documentDraw();
            // The factory is keyed by the attribute's class and the policy by the draw's class.
            // Each document draw gets a policy of its own, so its switches do not affect another.
            documentDraw.setDrawFactory(typeid(zoDMD::WFTMeshClass),
                                        &makeDrawOf<WFTMeshDraw, zoDMD::WFTMesh>);
            documentDraw.setDrawPolicy(typeid(WFTMeshDraw), hy::make<WFTMeshDrawPolicy>());
        });
}

} // namespace zoDMG
