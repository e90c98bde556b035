/*
 * Meshes a tree arc by arc in the printer's coordinates, where rings can lie level, and then
 * carries the result back to the graph's. `constructMesh` moves copies of an arc's end nodes,
 * skips arcs that need no piece and passes the rest to `addPlate` or `addRod`, which append to one
 * mesh. `query` answers in the printer's coordinates as well. `radius` and `length` read the
 * parameters and play no part in the meshing.
 */
#include "Slicer/Supports/Meshing/TreeMesher.h"

#include "Shapes/Mesh/Operations.h"
#include "Slicer/Supports/Collision/SkewedCylinder.h"
#include "Slicer/Supports/Meshing/TreePieces.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using Graph = SupportStructureGraph;
using NodeType = SupportNode::NodeType;

// A tip that stands directly on the plate widens as a cone of 45 degrees.
constexpr double kConeSlope = 0.4142135623730951;

// A foot that carries nothing.
bool isIdleFoot(const Graph& graph, Graph::Arc arc)
{
    // Deleting the arc above a leg leaves such a foot: its top has no arc coming in. A tip has
    // none either, but there the rod is in use.
    const Graph::Node source = graph.edgeSrcNode(arc);
    const NodeType below = graph.type(graph.edgeTargetNode(arc));
    return (below == NodeType::Ground || below == NodeType::Object) &&
           graph.type(source) != NodeType::Tip && graph.inArcCount(source) == 0;
}

SupportNode placed(const SupportNode& node, const AffineMatrix& matrix)
{
    // The record belongs to the graph, so a copy is moved. The radius is not scaled and thus
    // counts in the printer's units.
    SupportNode copy(node);
    copy.point = node.point * matrix;
    return copy;
}

} // namespace

// `trunkRadius` reads `postRadius`, which must stay declared before it, as members are initialised
// in that order.
TreeMesher::Params::Params(const hyUtil::JSON& settings, const hyUtil::JSON& printerType)
    : penetrationDistance(settings["support_tip_penetration_distance"].get<double>()),
      tipLength(settings["support_tip_length"].get<double>()),
      tipRadius(settings["support_tip_radius"].get<double>()),
      postRadius(settings["support_post_radius"].get<double>()), trunkRadius(2 * postRadius),
      baseLength(settings["support_base_length"].get<double>()),
      baseRadius(settings["support_base_radius"].get<double>()),
      raftEnabled(settings["raft_enabled"].getOr(false)), isDLP(printerType["technology"] == "DLP")
{}

hy::Reference<hyGeom::CompactMesh> TreeMesher::constructMesh(const Graph& graph) const
{
    auto mesh = hy::make<hyGeom::CompactMesh>();
    for (Graph::Digraph::ArcIt arc(graph.graph()); arc != lemon::INVALID; ++arc) {
        const SupportNode source = placed(*graph.edgeSrcData(arc), matrix());
        const SupportNode target = placed(*graph.edgeTargetData(arc), matrix());
        if (isIdleFoot(graph, arc) || equivalent(source.point, target.point))
            continue;
        if (graph.type(arc) == SupportEdge::EdgeType::HStrut) {
            addPlate({{source.point, target.point}, source.radius, target.radius},
                     graph.edgeData(arc)->thickness, *mesh);
        } else {
            addRod(source, target, *mesh);
        }
    }
    if (mesh->getNumTriangles() == 0)
        return nullptr;

    hyGeom::meshComputeNormals(*mesh);
    hyGeom::meshTransform(*mesh, AffineMatrixFlt(matrix().inverse()));
    computeStrips(*mesh);
    return mesh;
}

void TreeMesher::addRod(const SupportNode& source, const SupportNode& target,
                        hyGeom::CompactMesh& mesh) const
{
    const bool fromTip = source.type == NodeType::Tip;
    const bool toGround = target.type == NodeType::Ground;

    Point from = source.point, to = target.point;
    // A tip at z = 10 on a rod that runs straight down starts at 10.02 when the distance is -0.02.
    const Vector retreat = Normal(to - from) * m_params.penetrationDistance;
    if (fromTip)
        from += retreat;
    else if (target.type == NodeType::Tip)
        to -= retreat;

    // The axis starts at the higher end, and each radius goes with its end. A level rod starts at
    // its source.
    Rod rod = to.z > from.z ? Rod{{to, from}, target.radius, source.radius}
                            : Rod{{from, to}, source.radius, target.radius};
    // `axis.direction` spans the whole rod and points down, so subtracting widens it: a top radius
    // of 0.02 and a drop of 1 give about 0.434, whatever the ground node's radius.
    if (fromTip && toGround)
        rod.bottomRadius = rod.topRadius - rod.axis.direction.z * kConeSlope;

    if (!toGround)
        addTube(rod, mesh);
    else if (source.type == NodeType::Wedge)
        addWedgePrism(rod, mesh);
    else
        addFoot(rod, m_params.isDLP && !m_params.raftEnabled, mesh);
    // A foot, or a tube with level rings, is open at the top until this closes it.
    if (fromTip)
        addTopDisk(rod, mesh);
}

hy::Reference<ZQuery> TreeMesher::query(const SupportNode& a, const SupportNode& b) const
{
    // The wider end counts for the whole length: radii of 0.02 and 0.05 are tested as 0.05.
    return hy::make<SkewedCylinder>(ParamLine(a.point, b.point) * matrix(),
                                    std::max(a.radius, b.radius));
}

double TreeMesher::radius(NodeType type) const
{
    switch (type) {
    case NodeType::Tip:
        return m_params.tipRadius;
    case NodeType::Trunk:
        return m_params.trunkRadius;
    case NodeType::Ground:
        return m_params.baseRadius;
    case NodeType::Open:
    case NodeType::Wedge:
    case NodeType::Object:
        return m_params.postRadius;
    }
    return 0;
}

double TreeMesher::length(NodeType type) const
{
    if (type == NodeType::Tip)
        return m_params.tipLength;
    return type == NodeType::Ground ? m_params.baseLength : 0;
}

} // namespace zoSLC
