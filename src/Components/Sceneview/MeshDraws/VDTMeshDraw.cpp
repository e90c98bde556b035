#include "Sceneview/MeshDraws/VDTMeshDraw.h"

#include "Keel/Progress.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Document.h"
#include "Scene/SLCGenerateSupportMesh.h"
#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/MeshDraws/Exposure.h"
#include "Sceneview/MeshDraws/VDTPrinterDraw.h"
#include "Sceneview/Priorities.h"
#include "Shapes/Mesh/MeshTriStrip.h"
#include "Shapes/Mesh/Operations.h"

#include <cstdlib>

namespace zoDMG {

namespace {

constexpr int kMaxPieceVertices = 0xFFFF; // for 16-bit indices
constexpr int kMaxStripTriangles = 512;

// Set to anything, an empty value too, it shows supports whole and their diagnostics.
bool wireframeDebugging()
{
    return std::getenv("ZO_VELDT_WIREFRAME") != nullptr;
}

} // namespace

VDTMeshDraw::VDTMeshDraw(DocumentDraw* documentDraw, zoDMD::WFTMesh* mesh)
    : WFTMeshDraw(documentDraw, mesh)
{
    // The look, and what fits, follow the printer, also where undo or redo brings one back.
    if (zoDMD::VDTPrinter* printer = zoDMD::vdtGetPrinter()) {
        printer->owner()->sigModified.addCallback(
            m_client, [this](const zoDMD::Modification&) { setModified(); });
        printer->owner()->sigTxnModified.addCallback(
            m_client, [this](const zoDMD::Object*) { setModified(); });
    }
    if (auto* state = getObject()->find<zoDMD::VDTMeshState>())
        m_supportConnection = state->sigSupportStructureModified.addCallback(
            m_client, [this] { onSupportStructureModified(); });
    updateSupports();
}

void VDTMeshDraw::onSupportStructureModified()
{
    updateSupports();
    setModified();
}

// Undo, redo and an abort put back the print state without its signal, and the supports drawn
// from a bare graph depend on the placement, which may have gone back too.
void VDTMeshDraw::onObjectTxnModified()
{
    WFTMeshDraw::onObjectTxnModified();
    updateSupports();
}

void VDTMeshDraw::updateSupports()
{
    m_supportMeshes.clear();
    // Without a print state there are no supports.
    const auto* state = getObject()->find<zoDMD::VDTMeshState>();
    if (!state || (!state->hasSupportGraph() && !state->supportMesh()))
        return;

    hy::Reference<hyGeom::CompactMesh> supports = state->supportMesh();
    if (!supports) {
        // What the generation does to the print state must not bring us back here.
        m_supportConnection.block();
        hyUtil::Progress progress;
        supports = zoDMA::SLCGenerateSupportMesh(getMesh(), progress).generateFromGraph();
        m_supportConnection.unblock();
    }

    if (wireframeDebugging()) {
        if (supports)
            m_supportMeshes.push_back(supports);
        return;
    }
    if (!supports || supports->getNumTriangles() == 0)
        return;

    for (const hy::Reference<hyGeom::CompactMesh>& piece :
         hyGeom::meshSplit(*supports, kMaxPieceVertices)) {
        const hyGeom::MeshAdjTris adjacency = hyGeom::meshAdjTris(*piece);
        hyGeom::MeshTriStrip(*piece, adjacency).computeStrips(kMaxStripTriangles);
        m_supportMeshes.push_back(piece);
    }
    if (m_supportMeshes.empty())
        m_supportMeshes.push_back(supports);
}

void VDTMeshDraw::drawExtra(zoGR::Draw& draw, SelectionRange selection, SelectionRange,
                            const hy::Reference<zoGR::DrawPolicy>& given)
{
    const hy::Reference<VDTMeshDrawPolicy> policy = policyOf<VDTMeshDrawPolicy>(given);
    if (!policy->shouldDraw(getMesh()))
        return;
    draw.setDebugString("VDTMeshDraw");
    bool selected = false;
    for (const SelectionItem& item : selection)
        selected = selected || (item.object == getObject() && !item.isSubItem());

    const bool debugging = wireframeDebugging();
    for (const auto& piece : m_supportMeshes) {
        draw.setDebugString("SupportMesh");
        if (debugging) {
            // The selected-face look is still on the draw.
            draw.setShader(nullptr);
            draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
            draw.setActive(false);
            draw.setColor(hyUtil::Color::red);
            draw.setMesh(piece, zoGR::Primitive::Lines);
            draw.emit();
        } else {
            policy->drawCompactMesh(draw, true, selected, piece);
        }
    }
    if (!debugging)
        return;

    const auto* state = getObject()->find<zoDMD::VDTMeshState>();
    if (!state)
        return;
    if (const auto points = state->supportPointsMesh()) {
        draw.setDebugString("SupportPoints");
        draw.setColor(hyUtil::Color::blue);
        draw.setMesh(points, zoGR::Primitive::Points);
        draw.emit();
    }
    if (const auto regions = state->supportRegionsMesh()) {
        draw.setDebugString("SupportRegion");
        draw.setColor(hyUtil::Color::green);
        draw.setMesh(regions, zoGR::Primitive::Lines);
        draw.emit();
    }
}

namespace {

void installPolicy(DocumentDraw& documentDraw)
{
    documentDraw.setDrawPolicy(typeid(VDTMeshDraw), hy::make<VDTMeshDrawPolicy>());
}

} // namespace

void veldtInitialize()
{
    veldtInitializeReflection();
    static bool firstTime = true;
    auto* broadcaster = zoSupport::claimFirstTime(firstTime);
    if (!broadcaster)
        return;
    broadcaster->getSignal<RegisterObjectDrawMsg>(kPrintPreparationPriority)
        .addCallback([](RegisterObjectDrawMsg& message) {
            DocumentDraw& documentDraw = message.documentDraw();
            documentDraw.setDrawFactory(typeid(zoDMD::VDTPrinterClass),
                                        &makeDrawOf<VDTPrinterDraw, zoDMD::VDTPrinter>);
            documentDraw.setDrawFactory(typeid(zoDMD::WFTMeshClass),
                                        &makeDrawOf<VDTMeshDraw, zoDMD::WFTMesh>);
            installPolicy(documentDraw);
        });
    // The shell may make its first document before its view: then there is no draw yet.
    broadcaster->getSignal<zoDMD::NewDocumentMsg>(kPrintPreparationPriority)
        .addCallback([](zoDMD::NewDocumentMsg&) {
            if (auto* documentDraw = zoSupport::ci().find<DocumentDraw>())
                installPolicy(*documentDraw);
        });
}

} // namespace zoDMG
