/*
 * Computes Voronoi cells by way of a triangulation of the sites. Voronoi2d builds that
 * triangulation in a mesh of its own, and CellBuilder joins the centres of the triangles around a
 * site into a face in the caller's mesh. The index of a site links the two: it is the vertex index
 * in the triangulation and the key in the cell map. When trimming fails, the builder takes its
 * vertices back out of the caller's mesh.
 */
#include "Modeling/Voronoi/Voronoi2d.h"

#include "Keel/Linear/Queries.h"
#include "Modeling/PointAccumulator.h"
#include "Modeling/Voronoi/TrimCells.h"
#include "Shapes/Topo/Triangulate.h"

#include <algorithm>

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {
namespace {

// How far beyond a boundary edge its two cells reach, as a share of its length.
constexpr double kOffsetRatio = 0.25;

// Gives every triangle a centre: when circumcenter finds none, the middle of the corners' bounding
// box stands in for it.
Point centerOf(TopoMeshFace triangle, double flatTolerance)
{
    const std::vector<TopoMeshVertex> corners = triangle.vertices();
    Point center;
    if (circumcenter(corners[0].position(), corners[1].position(), corners[2].position(), center,
                     flatTolerance))
        return center;
    Range3d box;
    for (const TopoMeshVertex corner : corners)
        box.include(corner.position());
    return box.mid();
}

// Adds the untrimmed cells of a triangulation, whose vertex i is site i, to a mesh.
class CellBuilder {
public:
    CellBuilder(const TopoMesh& triangulation, const BoundaryLoops& boundary, TopoMesh& mesh,
                bool forTrimming)
        : m_triangulation(triangulation), m_mesh(mesh), m_forTrimming(forTrimming)
    {
        // The true centre of a sliver on the hull is far out, which does no harm once it is cut
        // away.
        const double flatTolerance = forTrimming ? 0 : epsilonTol;
        for (const TopoMeshFace triangle : triangulation.faces())
            m_centers[triangle] = findOrAddVertex(centerOf(triangle, flatTolerance));
        // The centres must be complete by now, as addOffsetPoint looks them up.
        for (const std::vector<TopoMeshEdge>& loop : boundary) {
            for (const TopoMeshEdge edge : loop)
                addOffsetPoint(edge);
        }
    }

    Voronoi2d::CellMap build()
    {
        const std::vector<TopoMeshVertex> sites = m_triangulation.vertices();
        for (const TopoMeshVertex site : sites) {
            if (!site.onBoundary())
                addCell(site, interiorCorners(site));
        }
        for (const TopoMeshVertex site : sites) {
            if (site.onBoundary())
                addCell(site, boundaryCorners(site));
        }
        meshTwin(m_mesh);
        return m_cells;
    }

    // The cells use no vertices but those in the two lists, which hold none that the mesh had
    // before. For use only after a failed trim, which leaves the mesh as build() made it.
    void takeBack()
    {
        for (const auto* vertices : {&m_vertices, &m_placeholders}) {
            for (const TopoMeshVertex vertex : *vertices)
                m_mesh.deleteVertex(vertex);
        }
    }

private:
    using Corners = std::vector<TopoMeshVertex>;

    // Triangles with a common centre share one vertex: a square of sites makes two triangles, both
    // centred on its middle. An index equal to the size of m_vertices means a new point, so points
    // must enter m_points only here, or the two would fall out of step.
    TopoMeshVertex findOrAddVertex(const Point& point)
    {
        const std::size_t index = m_points.addPoint(point);
        if (index == m_vertices.size())
            m_vertices.push_back(m_mesh.allocVertex(point));
        return m_vertices[index];
    }

    // The border between the cells of the edge's ends is endless. It is cut off outside the
    // boundary, or left out when it begins there.
    void addOffsetPoint(TopoMeshEdge edge)
    {
        // The triangle lies left of the edge. For an edge from (0, 0) to (4, 0), a centre at (2,
        // 1) gives 4 * 1 = 4, and the offset point goes 0.25 * 4 = 1 beyond the edge; a centre at
        // (2, -1) gives -4 and no offset point.
        const Point2 start(edge.start().position()), end(edge.end().position());
        if (cross2(end - start, Point2(m_centers.at(edge.face()).position()) - start) >= 0)
            m_offsetPoints[edge] = findOrAddVertex(
                Point(combine(start, end) - (end - start).perpendicular() * kOffsetRatio));
    }

    Corners interiorCorners(TopoMeshVertex site) const
    {
        Corners corners;
        for (const TopoMeshEdge edge : site.edges()) {
            const TopoMeshVertex center = m_centers.at(edge.face());
            if (corners.empty() || center != corners.front())
                corners.push_back(center);
        }
        return corners;
    }

    Corners boundaryCorners(TopoMeshVertex site)
    {
        const std::vector<TopoMeshEdge> fan = site.edges();
        Corners corners;
        const auto addOffsetPointOf = [&](TopoMeshEdge edge) {
            if (const auto offset = m_offsetPoints.find(edge); offset != m_offsetPoints.end())
                corners.push_back(offset->second);
        };
        addOffsetPointOf(fan.front());
        for (const TopoMeshEdge edge : fan)
            corners.push_back(m_centers.at(edge.face()));
        addOffsetPointOf(fan.back().previous());

        // Trimming cuts the closing corner away, so its place is of no account there. One that is
        // the cell's own keeps the cell from collapsing or joining up with another.
        const Point first = corners.front().position(), last = corners.back().position();
        // The two points are opposite corners of an upright box, and the sign picks the other
        // corner that lies outside. For the site (0, 0) of a square of side 4 they are (2, -1) and
        // (-1, 2); 3 * -3 is negative, which gives (-1, -1). At zero they share an x or a y, and a
        // straight edge closes the cell.
        const double slope = (first.x - last.x) * (first.y - last.y);
        if (m_forTrimming)
            corners.push_back(m_placeholders.emplace_back(m_mesh.allocVertex(site.position())));
        else if (slope != 0)
            corners.push_back(
                findOrAddVertex(slope > 0 ? Point(first.x, last.y, 0) : Point(last.x, first.y, 0)));
        return corners;
    }

    void addCell(TopoMeshVertex site, Corners corners)
    {
        // std::unique removes only neighbouring repeats, so the two ends of the ring are compared
        // separately: A A B C A becomes A B C A and then A B C. With fewer than three corners
        // left, the site gets no entry in the map.
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        if (corners.size() > 1 && corners.back() == corners.front())
            corners.pop_back();
        if (corners.size() >= 3)
            m_cells[site.index()] = m_mesh.allocFace(corners);
    }

    const TopoMesh& m_triangulation;
    TopoMesh& m_mesh;
    bool m_forTrimming;
    PointAccumulator m_points;
    std::vector<TopoMeshVertex> m_vertices; // One for each of the points.
    std::vector<TopoMeshVertex> m_placeholders;
    std::map<TopoMeshFace, TopoMeshVertex> m_centers;
    std::map<TopoMeshEdge, TopoMeshVertex> m_offsetPoints;
    Voronoi2d::CellMap m_cells;
};

} // namespace

Voronoi2d::Voronoi2d(const std::vector<Point2>& sites, const std::vector<int>* first,
                     const std::vector<int>* second)
    : m_sites(sites), m_first(first), m_second(second)
{}

bool Voronoi2d::operator()(TopoMesh& mesh, CellMap& cells, bool trim) const
{
    const std::vector<int> none;
    const std::vector<MeshTriangle> triangles = Tess2dConstrainedTriangulate::triangulate(
        m_sites, m_first ? *m_first : none, m_second ? *m_second : none);
    if (triangles.empty())
        return false;

    TopoMesh triangulation;
    std::vector<TopoMeshVertex> vertices;
    // Every site gets a vertex, even one that no triangle uses, so that vertex indices equal site
    // indices.
    for (const Point2& site : m_sites)
        vertices.push_back(triangulation.allocVertex(Point(site)));
    for (const auto& [a, b, c] : triangles)
        triangulation.allocTriangle(vertices[a], vertices[b], vertices[c]);
    meshTwin(triangulation);
    const BoundaryLoops boundary = meshComputeBoundary(triangulation);

    CellBuilder builder(triangulation, boundary, mesh, trim);
    // Kept apart until nothing more can fail, so the caller's map is untouched when this returns
    // false.
    CellMap built = builder.build();
    if (trim && !trimVoronoiCells(mesh, built, boundary)) {
        builder.takeBack();
        return false;
    }
    cells = std::move(built);
    return true;
}

bool voronoi2d(const std::vector<Point2>& sites, bool trim, TopoMesh& mesh)
{
    Voronoi2d::CellMap cells;
    return Voronoi2d(sites)(mesh, cells, trim);
}

} // namespace hyModeling
