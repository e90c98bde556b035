/*
 * Builds a scaffold's mesh by placing templates, made once in the constructor, along the arcs of
 * the graph. `piecesOf` compares an arc's end points to choose its templates and their matrices.
 * `constructMesh` joins the pieces into one mesh and `constructBounds` boxes the same pieces, so
 * the two agree on what each arc becomes.
 */
#include "Slicer/Supports/Meshing/BridgeMesher.h"

#include "Shapes/Mesh/Construct.h"
#include "Slicer/Supports/Collision/CappedCylinder.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using hyGeom::CompactMesh;

// Stands on z = 0 and is 1 high, so a scale along z equals the final length.
void constructBar(double halfX, double halfY, CompactMesh& mesh)
{
    hyGeom::constructCuboid({{-halfX, -halfY, 0}, {halfX, halfY, 1}}, mesh);
}

// The stretch has to act first, while the template still runs up the z axis, then the turn, then
// the move. Stretching after the turn would skew a sloping bar.
AffineMatrix stretchedAlong(const Point& start, const Normal& direction, double length)
{
    return AffineMatrix()
        .translate(Vector(start))
        .rotate(Normal::unitZ, direction)
        .scale(1, 1, length);
}

std::vector<std::pair<Point, Point>> arcEnds(const SupportStructureGraph& graph)
{
    std::vector<std::pair<Point, Point>> ends;
    graph.paths(ends);
    return ends;
}

} // namespace

BridgeMesher::BridgeMesher(const Params& params, const AffineMatrix& matrix)
    : SupportMesher(matrix), m_params(params)
{
    hyGeom::constructTruncatedCone(ParamLine(Point::origin, Point(0, 0, params.footingHeight)),
                                   params.footingStartRadius, params.footingEndRadius,
                                   params.footingSides, m_footing);
    // Turned once here, so that `footingTransform` only has to move it.
    meshTransform(m_footing, AffineMatrixFlt(AffineMatrix().rotateZ(kPi / 4)));

    CompactMesh armAlongX, armAlongY;
    constructBar(params.pillarHalfLength, params.pillarHalfWidth, armAlongX);
    constructBar(params.pillarHalfWidth, params.pillarHalfLength, armAlongY);
    meshConcatenate({{{}, &armAlongX}, {{}, &armAlongY}}, m_pillar);

    constructBar(params.bridgeHalfWidth, params.bridgeHalfWidth, m_bridge);
}

AffineMatrix BridgeMesher::footingTransform(const Point& p, const Point&) const
{
    return AffineMatrix().translate(Vector(p));
}

AffineMatrix BridgeMesher::pillarTransform(const Point& p, const Point& q) const
{
    return AffineMatrix().translate(Vector(p)).scale(1, 1, float(q.z - p.z));
}

AffineMatrix BridgeMesher::bridgeTransform(const Point& p, const Point& q) const
{
    // With the default overhang of 0.04, a bridge from x = 0 to x = 1 reaches from -0.04 to 1.04.
    const Normal direction = q - p;
    const double overhang = m_params.pillarHalfWidth;
    return stretchedAlong(p - overhang * direction, direction, distance(p, q) + 2 * overhang);
}

AffineMatrix BridgeMesher::braceTransform(const Point& p, const Point& q) const
{
    return stretchedAlong(p, q - p, distance(p, q));
}

std::vector<BridgeMesher::Piece> BridgeMesher::piecesOf(Point p, Point q) const
{
    // Without this, a descending arc would give a pillar a negative height, which mirrors it and
    // turns its faces inside out.
    if (q.z < p.z)
        std::swap(p, q);
    // Ends at the same point count as vertical, so no direction is taken from a zero vector.
    if (Point2(p) != Point2(q)) {
        return {p.z == q.z ? Piece{&m_bridge, bridgeTransform(p, q)}
                           : Piece{&m_pillar, braceTransform(p, q)}};
    }
    // The pillar comes first and the footing last, as `constructBounds` expects. An arc from (1,
    // 1, 0) to (1, 1, 5) gives a pillar stretched to 5 and a footing at (1, 1, 0).
    std::vector<Piece> pieces{{&m_pillar, pillarTransform(p, q)}};
    if (p.z == 0)
        pieces.push_back({&m_footing, footingTransform(p, q)});
    return pieces;
}

hy::Reference<CompactMesh> BridgeMesher::constructMesh(const SupportStructureGraph& graph) const
{
    hyGeom::MeshArrangement arrangement;
    for (const auto& [source, target] : arcEnds(graph)) {
        for (const Piece& piece : piecesOf(source, target))
            arrangement.push_back({AffineMatrixFlt(piece.placement), piece.shape});
    }
    // An arc yields at least one piece, so this happens only when there are no arcs.
    if (arrangement.empty())
        return nullptr;

    auto mesh = hy::make<CompactMesh>();
    meshConcatenate(arrangement, *mesh);
    computeStrips(*mesh);
    return mesh;
}

void BridgeMesher::constructBounds(const SupportStructureGraph& graph,
                                   std::vector<hyGeom::OrientedBox>& boxes) const
{
    const auto boxOf = [](const Piece& piece) {
        hyGeom::OrientedBox box(piece.shape->getBoundingBox());
        box.transform(piece.placement);
        return box;
    };
    boxes.clear();
    for (const auto& [source, target] : arcEnds(graph)) {
        const std::vector<Piece> pieces = piecesOf(source, target);
        boxes.push_back(boxOf(pieces.front()));
        if (pieces.size() > 1) {
            // A pillar and its footing both stand along the axes.
            Range3d both = boxes.back().asRange3d();
            both.include(boxOf(pieces.back()).asRange3d());
            boxes.back().set(both);
        }
    }
}

hy::Reference<ZQuery> BridgeMesher::query(const SupportNode&, const SupportNode&) const
{
    return hy::make<CappedCylinder>(ParamLine(Point::origin, Vector::unitZ), 0.0, true);
}

} // namespace zoSLC
