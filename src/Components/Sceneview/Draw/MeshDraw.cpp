/*
 * Emits one pickable item for each sub-mesh of a visible mesh, coloured by its selection state and
 * shaded by the data it carries. The constructor prepares the geometry once, so onDraw only sets
 * the transform, colours and shaders when the base class calls it for a modified draw. With the
 * debug channel on, each sub-mesh is followed by two unpickable line items, built anew from its
 * triangles.
 */
#include "Sceneview/Draw/MeshDraw.h"

#include "Render/Shaders/StockShaders.h"
#include "Scene/Attributes/Transform.h"
#include "Sceneview/Snapping/MeshSnapFactory.h"
#include "Shapes/Mesh/Adjacency.h"
#include "Shapes/Mesh/Operations.h"
#include "Trellis/Debug.h"

namespace zoDMG {

using hyGeom::CompactMesh;
using hyUtil::Color;
using zoSupport::Debug;
using zoSupport::DebugCode;

namespace {

constexpr Color kSelectedColor{240 / 255.0f, 100 / 255.0f, 165 / 255.0f};
constexpr Color kPlainColor{0.5f, 0.5f, 0.7f};
// Used only where neither a texture nor vertex colours apply.
constexpr Color kSurfaceColor{0.67f, 0.67f, 0.67f};
constexpr Color kWireframeColor{0.2f, 0.1f, 0, 0.1f};
constexpr Color kOpenEdgeColor{1, 1, 0};
constexpr float kOpenEdgeWidth = 2; // pixels

hy::Reference<const CompactMesh> withNormals(const hy::Reference<CompactMesh>& mesh)
{
    if (mesh->hasNormals())
        return mesh;
    // The normals go into a copy, so that the document's own mesh stays as it was. A mesh that has
    // normals already is shared instead.
    auto copy = hy::make<CompactMesh>(*mesh);
    hyGeom::meshComputeNormals(*copy);
    return copy;
}

hy::Reference<zoGR::Shader> shaderFor(const CompactMesh& mesh, const zoRES::ImageKey& image)
{
    // UVs alone are not enough: without an image, a mesh with both UVs and colours falls through
    // to its vertex colours.
    if (mesh.hasUVs() && zoRES::imageOf(image))
        return hy::make<zoGR::UVTextureShader>(image);
    if (mesh.hasColors())
        return hy::make<zoGR::VertexColorShader>();
    return hy::make<zoGR::LambertShader>(kSurfaceColor);
}

void drawEdges(zoGR::Draw& draw, const CompactMesh& mesh)
{
    const auto all = hy::make<CompactMesh>(), open = hy::make<CompactMesh>();
    all->getVertices() = open->getVertices() = mesh.getVertices();
    const hyGeom::MeshTriAdjTrisDynamic adjacency(mesh);
    // Counts sides, not edges: two triangles that share an edge have 6 sides, so `all` gets 6
    // lines, with the shared edge twice, and `open` gets the 4 outer ones.
    for (int side = 0; side < 3 * mesh.getNumTriangles(); ++side) {
        all->getLines().push_back(hyGeom::meshSideVertices(mesh, side));
        if (adjacency.oppositeSide(side) == adjacency.kOpen)
            open->getLines().push_back(all->getLines().back());
    }

    draw.setPickable(false);
    draw.setShader(nullptr);
    draw.setColor(kWireframeColor);
    draw.setMesh(all);
    draw.emit();

    draw.setShader(hy::make<zoGR::SolidColorShader>(kOpenEdgeColor, kOpenEdgeWidth));
    draw.setColor(Color::white);
    draw.setMesh(open);
    draw.emit();
}

} // namespace

MeshDraw::MeshDraw(DocumentDraw* documentDraw, zoDMD::Mesh* mesh)
    : ObjectDraw(documentDraw, mesh->owner()), m_mesh(*mesh)
{
    // Position i holds sub-mesh i, which onDraw relies on for the label and the image key.
    for (int i = 0; i < mesh->numSubMeshes(); ++i)
        m_subMeshes.push_back(withNormals(mesh->getSubMesh(i)));
    // The edges are emitted in onDraw, so a switch of the channel shows only once the draw has
    // been marked.
    Debug::getInstance().sigChannel.addCallback(m_client, [this](DebugCode code) {
        if (code == DebugCode::MeshDrawing)
            setModified();
    });
}

void MeshDraw::onDraw(zoGR::DrawContext& context, SelectionRange selection,
                      SelectionRange candidates, const hy::Reference<zoGR::DrawPolicy>&)
{
    // Has to be the address that the ObjectDraw constructor declared as a data source, hence the
    // cast to the base.
    zoGR::Draw draw(context, static_cast<ObjectDraw*>(this));
    draw.setDebugString("Mesh");
    if (!m_mesh.visible())
        return;

    const bool selected = !selection.empty(), hovered = !candidates.empty();
    draw.setSubItem(true);
    draw.setTransform(zoDMD::objToWorld(*getObject()));
    draw.setActive(selected || hovered);
    for (int i = 0; i < int(m_subMeshes.size()); ++i) {
        draw.setLabel(i);
        draw.setMesh(m_subMeshes[i]);
        // Selection wins over hovering when both apply.
        draw.setColor(selected ? kSelectedColor : hovered ? Color::white : kPlainColor);
        draw.setShader(shaderFor(*m_subMeshes[i], m_mesh.getSubMeshImageKey(i)));
        // drawEdges turns picking off on this same Draw, so it is turned on again for each
        // sub-mesh.
        draw.setPickable(true);
        draw.emit();
        if (Debug::isEnabled(DebugCode::MeshDrawing))
            drawEdges(draw, *m_subMeshes[i]);
    }
}

hy::Reference<SnapItemFactory> MeshDraw::onCreateSnapItemFactory(const zoGR::HitRecord&)
{
    return hy::make<MeshSnapFactory>(&m_mesh);
}

} // namespace zoDMG
