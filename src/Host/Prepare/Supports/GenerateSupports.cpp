#include "Prepare/Supports/GenerateSupports.h"

#include "Prepare/Failure.h"
#include "Shapes/Spatial/Octree.h"
#include "Slicer/Supports/Collision/ZField.h"
#include "Slicer/Supports/Meshing/TreeMesher.h"
#include "Slicer/Supports/Overhangs/DetectOverhangs.h"
#include "Slicer/Supports/Posts/BuildSupportStructureGraph.h"
#include "Slicer/Supports/Sampling/SampleOverhangs.h"
#include "Slicer/Supports/Tree/TreeBuilder.h"
#include "Weft/Measures.h"

namespace zoPRP {
namespace {

using namespace hyLinear;
using Graph = zoSLC::SupportStructureGraph;
using Samples = std::vector<zoWFT::Coord>;

const Plane kPlate(Point::origin, Normal::unitZ);

// The height field must show a post several pixels wide, but not outgrow the memory.
constexpr double kPixelsPerPost = 5;
constexpr double kMaxPixelsPerSide = 2048;

// Trunks are tried up to three foot radii outside the area that they are given, and have feet.
constexpr double kTrunkOutreach = 4; // foot radii

// A tip stands this close to its point, off the surface that the point lies on.
constexpr double kTipReach = 0.002; // cm

// Posts lean as far as the branches of trees do.
constexpr double kPostAngle = toRadians(45);

class Stages {
public:
    Stages(const Model& model, const zoDMD::PrintSetup& setup)
        : m_mesh(*model.mesh), m_placement(model.placement), m_setup(setup),
          m_bounds(zoWFT::placedBounds(&m_mesh, m_placement)), m_partition(model.mesh),
          m_mesher({setup.profile, setup.printerType}, m_placement)
    {}

    const zoSLC::TreeMesher& mesher() const { return m_mesher; }
    bool isAloft() const { return m_bounds.min.z > setting("support_contact_tol"); }

    hy::Reference<zoSLC::SupportRegions> findOverhangs() const
    {
        return zoSLC::computeSupportRegions(m_setup.printerType, m_setup.profile, &m_mesh, m_bounds,
                                            m_placement);
    }

    Samples sample(const zoSLC::SupportRegions& regions) const
    {
        const AffineMatrixFlt placement(m_placement);
        zoSLC::SampleOverhangs sampler(&m_mesh, placement, m_bounds,
                                       kPi / 2 - setting("support_angle_tol"));
        Samples samples;
        sampler({setting("support_point_density") / 100}, kPlate, regions, m_mesher, samples);
        return samples;
    }

    hy::Reference<zoSLC::ZField> measure() const
    {
        const Vector size = m_bounds.size();
        const double pixel = std::max(2 * setting("support_post_radius") / kPixelsPerPost,
                                      std::max(size.x, size.y) / kMaxPixelsPerSide);
        return zoSLC::createZField(&m_mesh, &m_partition, m_mesh.getBoundingBox(), m_placement,
                                   pixel / 2);
    }

    void growTrees(const Samples& samples, const zoSLC::ZField& field, Graph& graph) const
    {
        const Range3d area = trunkArea();
        zoSLC::TreeBuilder(m_setup.profile, m_setup.printerType, m_mesh, m_partition, m_placement,
                           area, field, samples, graph)
            .run();
    }

    void growPosts(const Samples& samples, const zoSLC::ZField& field, Graph& graph) const
    {
        const std::vector<NormalFlt> normals = zoWFT::triangleNormals(&m_mesh);
        const ParamPlane ground(Point::origin, Vector::unitX, Vector::unitY);
        hyUtil::Progress unshown;
        const zoSLC::BuildSupportStructureGraph build(
            &m_mesh, m_placement, m_partition, &normals, &field,
            hy::make<hyGeom::Octree>(m_mesh.getPosition3f()), ground, samples, unshown);
        build(graph, postControls());
    }

    // A point asks for support unless the plate or the model is right under or beside it, and
    // nothing carries it unless a tip that stands on something touches it.
    void count(const Samples& samples, const zoSLC::ZField& field, const Graph& graph,
               zoDMD::Supports& supports) const
    {
        const std::vector<Graph::Node> uncarried = graph.uncarriedTips();
        std::vector<Point> carried;
        for (Graph::Node tip : graph.nodesOfType(Graph::NodeType::Tip)) {
            if (std::find(uncarried.begin(), uncarried.end(), tip) == uncarried.end())
                carried.push_back(graph.point(tip) * m_placement);
        }
        const double contact = setting("support_contact_tol");
        for (const zoWFT::Coord& sample : samples) {
            const Point point = sample.evaluate(&m_mesh, m_mesh.getPosition3f()) * m_placement;
            if (point.z <= contact || field.intersect({Point2(point), 0}, point.z - contact))
                continue;
            ++supports.pointCount;
            supports.unsupportedCount +=
                std::none_of(carried.begin(), carried.end(),
                             [&](const Point& tip) { return distance(tip, point) <= kTipReach; });
        }
    }

private:
    double setting(const char* name) const { return m_setup.profile[name].get<double>(); }

    // The model's footprint, but no nearer to the edge of the bed than leaves room for the trunks
    // around it.
    Range3d trunkArea() const
    {
        Range3d room = m_setup.buildVolume();
        room.grow(-kTrunkOutreach * setting("support_base_radius") -
                  setting("support_trunk_radius"));
        Range3d area = m_bounds;
        for (int axis = 0; axis < 2; ++axis) {
            area.min[axis] = std::max(area.min[axis], room.min[axis]);
            area.max[axis] = std::min(area.max[axis], room.max[axis]);
        }
        return area.isEmpty() ? m_bounds : area;
    }

    zoSLC::SupportStructureControls postControls() const
    {
        zoSLC::SupportStructureControls controls;
        controls.tipLength = setting("support_tip_length");
        controls.tipRadius = setting("support_tip_radius");
        controls.baseLength = setting("support_base_length");
        controls.baseRadius = setting("support_base_radius");
        controls.postRadius = setting("support_post_radius");
        controls.clearance = setting("support_clearance");
        controls.strutSpacing = setting("support_strut_spacing");
        controls.supportOnModel = m_setup.profile["support_on_model"].get<bool>();
        controls.minPostHeight = controls.baseLength;
        controls.supportAngle = kPostAngle;
        return controls;
    }

    const zoWFT::Mesh& m_mesh;
    const AffineMatrix& m_placement;
    const zoDMD::PrintSetup& m_setup;
    const Range3d m_bounds;
    const zoWFT::Partition m_partition;
    const zoSLC::TreeMesher m_mesher;
};

} // namespace

SupportKind supportKindNamed(const std::string& name)
{
    if (name != "tree" && name != "posts")
        throw Failure("Unknown kind of supports \"" + name + "\"");
    return name == "tree" ? SupportKind::Tree : SupportKind::Posts;
}

zoDMD::Supports generateSupports(const Model& model, const zoDMD::PrintSetup& setup,
                                 SupportKind kind, hyUtil::Progress& progress)
{
    const auto reached = [&](double fraction) {
        progress.set(fraction);
        throwIfCancelled(progress);
    };
    progress.setCaption("Supporting " + model.name);
    const Stages stages(model, setup);
    zoDMD::Supports supports{stages.findOverhangs(), hy::make<Graph>(), nullptr};
    reached(0.15);

    if (const Samples samples = stages.sample(*supports.regions); !samples.empty()) {
        const auto field = stages.measure();
        reached(0.3);
        if (kind == SupportKind::Tree)
            stages.growTrees(samples, *field, *supports.graph);
        else
            stages.growPosts(samples, *field, *supports.graph);
        reached(0.85);
        stages.count(samples, *field, *supports.graph, supports);
        supports.mesh = stages.mesher().constructMesh(*supports.graph);
    }
    if (!supports.mesh && stages.isAloft())
        throw Failure("No support could be placed under " + model.name);
    return supports;
}

} // namespace zoPRP
