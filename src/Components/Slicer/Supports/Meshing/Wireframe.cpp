/*
 * Draws a support graph as bare lines and circles, gathered as separate parts in one pass over its
 * arcs and joined into a single mesh at the end.
 */
#include "Slicer/Supports/Meshing/Wireframe.h"

#include "Shapes/Mesh/Construct.h"
#include "Shapes/Mesh/Operations.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <deque>

namespace zoSLC {
namespace {

constexpr int kCircleAxis = 2;
constexpr int kCircleSegments = 16;

} // namespace

hy::Reference<hyGeom::CompactMesh> constructWireframe(const SupportStructureGraph& graph,
                                                      const hyLinear::AffineMatrix& transform)
{
    const double inverseScale = 1 / varnDecompose(transform).x;
    hyGeom::CompactMesh lines;
    // The arrangement is given references to these circles while more are added. A deque's
    // emplace_back leaves earlier elements in place, where a vector could move them.
    std::deque<hyGeom::CompactMesh> circles;
    hyGeom::MeshArrangement parts{{{}, &lines}};
    for (SupportStructureGraph::Digraph::ArcIt arc(graph.graph()); arc != lemon::INVALID; ++arc) {
        const auto lower = graph.edgeTargetData(arc);
        const int first = lines.getNumVertices();
        lines.getVertices().emplace_back(graph.edgeSrcData(arc)->point);
        lines.getVertices().emplace_back(lower->point);
        lines.addLineStrip({first, first + 1});

        // A radius of 0.2 under a scale of 2 is drawn as 0.1.
        hyGeom::constructCircle(lower->point, float(lower->radius * inverseScale), kCircleAxis,
                                kCircleSegments, circles.emplace_back());
        addMeshToArrangement(parts, circles.back());
    }
    // Each arc adds one circle, so no circles means no arcs.
    if (circles.empty())
        return nullptr;

    auto wireframe = hy::make<hyGeom::CompactMesh>();
    meshConcatenate(parts, *wireframe);
    return wireframe;
}

} // namespace zoSLC
