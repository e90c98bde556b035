/*
 * Runs the stages that turn sample points into a finished support graph. Seeding yields tips and
 * feet, growth leads the posts down from there, and recovery takes on the ends that growth gave
 * up. Struts come after that, when the posts are in place.
 */
#include "Slicer/Supports/Posts/BuildSupportStructureGraph.h"

#include "Slicer/Supports/Posts/Growth.h"
#include "Slicer/Supports/Posts/Recovery.h"
#include "Slicer/Supports/Posts/Struts.h"

#include <stdexcept>

namespace zoSLC {

using namespace hyLinear;

BuildSupportStructureGraph::BuildSupportStructureGraph(
    const zoWFT::Mesh* mesh, const AffineMatrix& transform, const zoWFT::Partition& partition,
    const std::vector<NormalFlt>* faceNormals, const ZField* field,
    hy::Reference<hyGeom::Octree> vertexOctree, const ParamPlane& ground,
    const std::vector<zoWFT::Coord>& samples, hyUtil::Progress& progress)
    : m_model(*mesh, transform, partition, *faceNormals, std::move(vertexOctree)), m_field(*field),
      m_ground(ground), m_samples(samples), m_progress(progress)
{}

void BuildSupportStructureGraph::operator()(SupportStructureGraph& graph,
                                            const SupportStructureControls& controls, double) const
{
    // Without samples the radii are not checked either, and the graph stays untouched.
    if (m_samples.empty())
        return;
    for (double radius : {controls.postRadius, controls.baseRadius}) {
        // Phrased so that NaN fails too.
        if (!(radius > 0 && std::isfinite(radius)))
            throw std::invalid_argument("The radii of support posts and bases must be positive");
    }
    const PostSite site{m_model, m_field, m_ground, controls};
    PostGraph posts(graph, controls.postRadius);

    m_progress.setCaption("Initializing Graph");
    const Seeds seeds = seedPosts(site, m_samples, posts);

    m_progress.setCaption("Building Graph");
    const NodeSet stuck = growPosts(site, seeds, posts);
    recoverPosts(site, stuck, seeds.highestTip, posts);
    generateHorizontalStruts(graph, controls, m_field);

    m_progress.setCaption("Purge Graph");
    graph.purge();

    // This comes last because the stages above compare the graph with the field, which is in world
    // coordinates.
    for (SupportStructureGraph::Digraph::NodeIt node(graph.graph()); node != lemon::INVALID; ++node)
        graph.nodeData(node)->point = graph.point(node) * m_model.worldToMesh();
    m_progress.set(1.0);
}

} // namespace zoSLC
