#include "Prepare/Supports/GenerateSupports.h"

#include "Prepare/Failure.h"
#include "Scene/SupportsPlacement.h"
#include "Shapes/Spatial/Octree.h"
#include "Slicer/Supports/Collision/ZField.h"
#include "Slicer/Supports/Meshing/TreeMesher.h"
#include "Slicer/Supports/Overhangs/DetectOverhangs.h"
#include "Slicer/Supports/Posts/BuildSupportStructureGraph.h"
#include "Slicer/Supports/Sampling/SampleOverhangs.h"
#include "Slicer/Supports/Tree/TreeBuilder.h"
#include "Weft/Measures.h"

#include <array>
#include <optional>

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

// A point that no post or tree reaches stands on a column printed as support from the plate, two
// beads across, or else one and a half.
constexpr double kColumnBeads[] = {2, 1.5};
// Steps in a bead by which a column may stand off its point.
constexpr int kColumnShifts = 4;
constexpr double kTouch = 1e-4; // cm

using Triangle = std::array<Point, 3>;

// Whether any part of the triangle lies in the closed box, by clipping it to each of the box's
// sides in turn.
bool meets(const Triangle& triangle, const Range3d& box)
{
    std::vector<Point> polygon(triangle.begin(), triangle.end()), clipped;
    for (int axis = 0; axis < 3 && !polygon.empty(); ++axis) {
        for (const double sign : {1.0, -1.0}) {
            const double limit = sign > 0 ? box.max[axis] : box.min[axis];
            const auto outside = [&](const Point& point) { return sign * (point[axis] - limit); };
            clipped.clear();
            for (size_t i = 0; i < polygon.size(); ++i) {
                const Point& a = polygon[i];
                const Point& b = polygon[(i + 1) % polygon.size()];
                const double da = outside(a), db = outside(b);
                if (da <= 0)
                    clipped.push_back(a);
                if ((da < 0 && db > 0) || (da > 0 && db < 0))
                    clipped.push_back(a + (b - a) * (da / (da - db)));
            }
            polygon.swap(clipped);
            if (polygon.empty())
                break;
        }
    }
    return !polygon.empty();
}

// A box from the plate up to the point's height that no triangle of the model comes within `gap`
// of, from the side or from below (the model that the point lies on comes down to the point's
// height), or nothing. The box stands under the point or, where the model leaves no room there, up
// to a bead beside it, as near as it can.
std::optional<Range3d> columnUnder(const Point& point, const std::vector<Triangle>& model,
                                   double bead, double gap)
{
    // The room ends the gap under the point, or half way up to a point lower than twice the gap.
    const double top = point.z - std::min(gap, point.z / 2);
    const double reach = bead + kColumnBeads[0] * bead / 2 + gap;
    std::vector<Triangle> triangles;
    std::copy_if(model.begin(), model.end(), std::back_inserter(triangles), [&](const Triangle& t) {
        Range3d bounds;
        for (const Point& corner : t)
            bounds.include(corner);
        return bounds.min.z <= top && bounds.min.x <= point.x + reach &&
               bounds.max.x >= point.x - reach && bounds.min.y <= point.y + reach &&
               bounds.max.y >= point.y - reach;
    });
    std::vector<Vector2> shifts;
    for (int i = -kColumnShifts; i <= kColumnShifts; ++i) {
        for (int j = -kColumnShifts; j <= kColumnShifts; ++j)
            shifts.emplace_back(i * bead / kColumnShifts, j * bead / kColumnShifts);
    }
    std::stable_sort(shifts.begin(), shifts.end(),
                     [](const Vector2& a, const Vector2& b) { return a.length2() < b.length2(); });
    for (const double beads : kColumnBeads) {
        const double half = beads * bead / 2;
        for (const Vector2& shift : shifts) {
            const Point2 centre = Point2(point) + shift;
            const Range3d column(Point(centre.x - half, centre.y - half, 0),
                                 Point(centre.x + half, centre.y + half, point.z));
            // A triangle that only touches the room is as far as the gap asks.
            Range3d room = column;
            room.grow(gap - kTouch);
            room.min.z = 0;
            room.max.z = top;
            if (std::none_of(triangles.begin(), triangles.end(),
                             [&](const Triangle& triangle) { return meets(triangle, room); }))
                return column;
        }
    }
    return std::nullopt;
}

void addBox(const Range3d& box, const AffineMatrix& toMesh, hyGeom::CompactMesh& mesh)
{
    const int first = int(mesh.getVertices().size());
    for (int corner = 0; corner < 8; ++corner) {
        const Point point(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                          corner & 4 ? box.max.z : box.min.z);
        mesh.getVertices().push_back(hyGeom::MeshVertex(point * toMesh));
    }
    // Counter-clockwise from outside, two to a side.
    static constexpr int kSides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& [a, b, c, d] : kSides) {
        mesh.getTriangles().push_back({first + a, first + b, first + c});
        mesh.getTriangles().push_back({first + a, first + c, first + d});
    }
}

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
    // nothing carries it unless a tip that stands on something touches it. Returns the points that
    // nothing carries.
    std::vector<Point> count(const Samples& samples, const zoSLC::ZField& field, const Graph& graph,
                             zoDMD::Supports& supports) const
    {
        const std::vector<Graph::Node> uncarried = graph.uncarriedTips();
        std::vector<Point> carried;
        for (Graph::Node tip : graph.nodesOfType(Graph::NodeType::Tip)) {
            if (std::find(uncarried.begin(), uncarried.end(), tip) == uncarried.end())
                carried.push_back(graph.point(tip) * m_placement);
        }
        const double contact = setting("support_contact_tol");
        std::vector<Point> unsupported;
        for (const zoWFT::Coord& sample : samples) {
            const Point point = sample.evaluate(&m_mesh, m_mesh.getPosition3f()) * m_placement;
            if (point.z <= contact || field.intersect({Point2(point), 0}, point.z - contact))
                continue;
            ++supports.pointCount;
            if (std::none_of(carried.begin(), carried.end(),
                             [&](const Point& tip) { return distance(tip, point) <= kTipReach; }))
                unsupported.push_back(point);
        }
        supports.unsupportedCount = int(unsupported.size());
        return unsupported;
    }

    // On the filament printer, each point that nothing carries and that has room under it down to
    // the plate stands on a column of support, which is added to the mesh and no longer counted.
    void addColumns(const std::vector<Point>& points, zoDMD::Supports& supports) const
    {
        if (points.empty() || m_setup.isDLP())
            return;
        const double bead = setting("extrusion_width");
        const double gap = setting("support_clearance");
        std::vector<Triangle> triangles;
        for (const zoWFT::FaceID face : m_mesh.triangles()) {
            const auto [a, b, c] = m_mesh.getFaceVertices(face);
            const auto placed = [&](zoWFT::VertexID vertex) {
                return Point(m_mesh.getPosition3f()[vertex]) * m_placement;
            };
            triangles.push_back({placed(a), placed(b), placed(c)});
        }
        auto columns = hy::make<hyGeom::CompactMesh>();
        const AffineMatrix toMesh = m_placement.inverse();
        for (const Point& point : points) {
            if (const std::optional<Range3d> column = columnUnder(point, triangles, bead, gap)) {
                addBox(*column, toMesh, *columns);
                --supports.unsupportedCount;
            }
        }
        if (columns->getNumTriangles() == 0)
            return;
        supports.columns = columns;
        supports.mesh = zoDMD::withColumns(supports.mesh, *columns);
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
    supports.placement = model.placement;
    reached(0.15);

    if (const Samples samples = stages.sample(*supports.regions); !samples.empty()) {
        const auto field = stages.measure();
        reached(0.3);
        if (kind == SupportKind::Tree)
            stages.growTrees(samples, *field, *supports.graph);
        else
            stages.growPosts(samples, *field, *supports.graph);
        reached(0.85);
        const std::vector<Point> unsupported =
            stages.count(samples, *field, *supports.graph, supports);
        supports.mesh = stages.mesher().constructMesh(*supports.graph);
        stages.addColumns(unsupported, supports);
    }
    if (!supports.mesh && stages.isAloft())
        throw Failure("No support could be placed under " + model.name);
    return supports;
}

} // namespace zoPRP
