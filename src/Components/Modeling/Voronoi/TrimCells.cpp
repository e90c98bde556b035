#include "Modeling/Voronoi/TrimCells.h"

#include <algorithm>
#include <optional>

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {
namespace {

// Where the boundary passes from one cell into the next.
struct ImprintPoint {
    TopoMeshEdge edge; // The earlier of the two twins that are crossed.
    double parameter;  // Along that edge.
    Point position;
    TopoMeshFace cellAhead;
    // The site at which the boundary turns in that cell, if it does.
    std::optional<Point> siteAhead;
    TopoMeshVertex vertex; // Null until the point is imprinted.
};

// One for each boundary loop, in the order of the walk.
using Crossings = std::vector<ImprintPoint>;

// Positive left of the line, in proportion to the distance from it.
double leftOf(const Point2& point, const Point2& from, const Point2& to)
{
    return cross2(to - from, point - from);
}

// The boundary leaves a cell by the edge that comes in from its right. Going by the side of each
// corner, with no tolerance, makes all cells agree about a corner that lies almost on the boundary.
std::optional<ImprintPoint> findExit(TopoMeshFace cell, const Point2& from, const Point2& to)
{
    for (const TopoMeshEdge edge : cell.edges()) {
        const TopoMeshEdge twin = edge.twin();
        const Point outer = edge.start().position(), inner = edge.end().position();
        const double outside = -leftOf(Point2(outer), from, to),
                     inside = leftOf(Point2(inner), from, to);
        if (!twin || outside <= 0 || inside < 0)
            continue;

        // From the nearer end, since the other may be very far away.
        const double outerShare = outside / (outside + inside),
                     innerShare = inside / (outside + inside);
        const Point crossing =
            outside < inside ? lerp(outer, inner, outerShare) : lerp(inner, outer, innerShare);
        return ImprintPoint{std::min(edge, twin),
                            edge < twin ? outerShare : innerShare,
                            crossing,
                            twin.face(),
                            {},
                            {}};
    }
    return std::nullopt;
}

// Follows a boundary edge from the cell of its start to the cell of its end.
bool walkEdge(TopoMeshEdge edge, const Voronoi2d::CellMap& cells, Crossings& crossings)
{
    const auto first = cells.find(edge.start().index()), last = cells.find(edge.end().index());
    if (first == cells.end() || last == cells.end())
        return false;

    const Point2 from(edge.start().position()), to(edge.end().position());
    TopoMeshFace cell = first->second;
    for (std::size_t steps = 0; cell != last->second; ++steps) {
        const std::optional<ImprintPoint> exit = findExit(cell, from, to);
        if (!exit || steps == cells.size())
            return false;
        crossings.push_back(*exit);
        cell = exit->cellAhead;
    }
    crossings.back().siteAhead = Point(to);
    return true;
}

// Gives each crossing a vertex, splitting the cell edge unless the crossing is at one of its ends.
void imprint(TopoMesh& mesh, std::vector<Crossings>& loops)
{
    std::map<TopoMeshEdge, std::vector<ImprintPoint*>> pointsByEdge;
    for (Crossings& loop : loops) {
        for (ImprintPoint& point : loop)
            pointsByEdge[point.edge].push_back(&point);
    }

    // Splitting an edge shortens its twin too, which is why only one of the two has points.
    for (auto& [edge, points] : pointsByEdge) {
        std::stable_sort(points.begin(), points.end(),
                         [](const ImprintPoint* a, const ImprintPoint* b) {
                             return a->parameter < b->parameter;
                         });
        TopoMeshEdge rest = edge;
        for (ImprintPoint* point : points) {
            if (equivalent(point->position, rest.start().position(), epsilonTol)) {
                point->vertex = rest.start();
            } else if (equivalent(point->position, rest.end().position(), epsilonTol)) {
                point->vertex = rest.end();
            } else {
                point->vertex = mesh.subdivideEdge(rest, point->position);
                rest = rest.next();
            }
        }
    }
}

// The inside lies left of the boundary, and the left part is what a split face keeps.
void cutCell(TopoMesh& mesh, const ImprintPoint& entry, const ImprintPoint& exit)
{
    const TopoMeshFace cell = entry.cellAhead;
    if (entry.vertex == exit.vertex || !cell.adjacent(entry.vertex) || !cell.adjacent(exit.vertex))
        return;
    const std::vector<Point> via =
        entry.siteAhead ? std::vector{*entry.siteAhead} : std::vector<Point>();
    mesh.deleteFace(mesh.subdivideFace(cell, entry.vertex, exit.vertex, via).twin().face());
}

} // namespace

bool trimVoronoiCells(TopoMesh& mesh, const Voronoi2d::CellMap& cells,
                      const BoundaryLoops& boundary)
{
    std::vector<Crossings> loops(boundary.size());
    for (std::size_t i = 0; i < boundary.size(); ++i) {
        for (const TopoMeshEdge edge : boundary[i]) {
            if (!walkEdge(edge, cells, loops[i]))
                return false;
        }
    }

    imprint(mesh, loops);
    for (const Crossings& loop : loops) {
        for (std::size_t i = 0; i < loop.size(); ++i)
            cutCell(mesh, loop[i], loop[(i + 1) % loop.size()]);
    }
    for (const TopoMeshVertex vertex : mesh.vertices()) {
        if (!vertex.hasEdges())
            mesh.deleteVertex(vertex);
    }
    return true;
}

} // namespace hyModeling
