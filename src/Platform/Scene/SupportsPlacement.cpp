#include "Scene/SupportsPlacement.h"

#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Document.h"
#include "Shapes/Mesh/Operations.h"
#include "Slicer/Supports/Meshing/TreeMesher.h"

#include <algorithm>
#include <cmath>

namespace zoDMD {
namespace {

using hyLinear::AffineMatrix;

// Placements are composed of many steps, each rounded: a turn and its way back are not exact.
constexpr double kAxisTolerance = 1e-9; // of a unit axis
// Far below a layer, far above the rounding of a float vertex.
constexpr double kOnThePlate = 1e-4; // cm

enum class Motion { Rigid, Upright, Other };

bool near(double value, double wanted)
{
    return std::abs(value - wanted) <= kAxisTolerance;
}

// What the motion does to the directions, its translation aside. A point is a row, so the axes are
// the images of x, y and z. An upright motion keeps the horizontal horizontal and the vertical
// vertical, pointing up.
Motion motionOf(const AffineMatrix& motion)
{
    const hyLinear::Vector x = motion.xAxis(), y = motion.yAxis(), z = motion.zAxis();
    if (!near(x.z, 0) || !near(y.z, 0) || !near(z.x, 0) || !near(z.y, 0) || z.z <= 0)
        return Motion::Other;
    const bool rigid = near(z.z, 1) && near(x.length2(), 1) && near(y.length2(), 1) &&
                       near(dot(x, y), 0) && motion.determinant() > 0;
    return rigid ? Motion::Rigid : Motion::Upright;
}

// Whether the feet of the graph and the foot of every column are on the plate.
bool standOnThePlate(const Supports& supports, const AffineMatrix& placement)
{
    const auto onThePlate = [](double z) { return std::abs(z) <= kOnThePlate; };
    if (supports.graph) {
        using Graph = zoSLC::SupportStructureGraph;
        for (Graph::Node foot : supports.graph->nodesOfType(Graph::NodeType::Ground)) {
            if (!onThePlate((supports.graph->point(foot) * placement).z))
                return false;
        }
    }
    // An upright motion moves the feet of all columns alike: the lowest stands for them all.
    if (supports.columns && supports.columns->getNumVertices() > 0) {
        double lowest = HUGE_VAL;
        for (const hyGeom::MeshVertex& vertex : supports.columns->getVertices())
            lowest = std::min(lowest, (hyLinear::Point(vertex) * placement).z);
        return onThePlate(lowest);
    }
    return true;
}

} // namespace

hy::Reference<hyGeom::CompactMesh> withColumns(hy::Reference<hyGeom::CompactMesh> trees,
                                               const hyGeom::CompactMesh& columns)
{
    if (!trees)
        trees = hy::make<hyGeom::CompactMesh>();
    const int first = trees->getNumVertices();
    trees->getVertices().insert(trees->getVertices().end(), columns.getVertices().begin(),
                                columns.getVertices().end());
    for (const auto& [a, b, c] : columns.getTriangles())
        trees->getTriangles().push_back({first + a, first + b, first + c});
    hyGeom::meshComputeNormals(*trees);
    trees->modified(hyGeom::MeshModification::Topology);
    return trees;
}

hy::Reference<hyGeom::CompactMesh> supportMeshFor(const PrintSetup& setup,
                                                  const AffineMatrix& placement,
                                                  const zoSLC::SupportStructureGraph* graph,
                                                  const hyGeom::CompactMesh* columns)
{
    hy::Reference<hyGeom::CompactMesh> mesh;
    try {
        if (graph)
            mesh = zoSLC::TreeMesher({setup.profile, setup.printerType}, placement)
                       .constructMesh(*graph);
    } catch (const hyUtil::JSON::Exception&) {
        return nullptr;
    }
    if (columns && columns->getNumTriangles() > 0)
        mesh = withColumns(mesh, *columns);
    return mesh;
}

void settleSupports(Object& object)
{
    VDTMeshState* state = object.find<VDTMeshState>();
    if (!state || (!state->supports().graph && !state->supports().mesh))
        return;
    Supports supports = state->supports();
    const AffineMatrix placement = objToWorld(object);
    if (placement == supports.placement)
        return;
    const Motion motion = motionOf(supports.placement.inverse() * placement);
    if (motion == Motion::Other || !standOnThePlate(supports, placement))
        return state->setSupports({});
    if (motion == Motion::Rigid)
        return;
    supports.mesh = supportMeshFor(object.document().printer().setup(), placement,
                                   supports.graph.get(), supports.columns.get());
    supports.placement = placement;
    state->setSupports(std::move(supports));
}

} // namespace zoDMD
