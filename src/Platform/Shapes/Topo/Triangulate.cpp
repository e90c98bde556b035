/*
 * Takes a Delaunay triangulation from Qhull and, if edges are required, forces them in by flipping
 * diagonals. For that the triangles become a map from directed edges to opposite corners. Each
 * required edge is made and locked in turn; then a last pass flips unlocked edges until the rest
 * is Delaunay again. That pass comes after all requirements because forcing an edge disturbs the
 * triangles around it. One failed requirement empties the whole result.
 */
#include "Shapes/Topo/Triangulate.h"

#include "Keel/Linear/Queries.h"
#include "Shapes/Topo/QhullFacets.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

using namespace hyLinear;

namespace hyGeom::Tess2dConstrainedTriangulate {
namespace {

// A triangle thinner than this share of the sites' extent is rounding noise along the hull.
constexpr double kSliverRatio = 1e-12;
// Sites on one circle must not be flipped back and forth for ever.
constexpr double kCocircularAngle = 1e-9; // rad

// Twice the signed area of the triangle, positive when c lies left of the line from a to b: (0,0),
// (1,0), (0,1) give 1.
double turn(const Point2& a, const Point2& b, const Point2& c)
{
    return cross2(b - a, c - a);
}

std::vector<MeshTriangle> delaunay(const std::vector<Point2>& sites)
{
    Range2d box;
    for (const Point2& site : sites)
        box.include(site);
    // Qhull squares the coordinates, which costs least precision around the origin.
    std::vector<double> coordinates;
    for (const Point2& site : sites)
        coordinates.insert(coordinates.end(), {site.x - box.mid().x, site.y - box.mid().y});

    std::vector<MeshTriangle> triangles;
    for (const QhullFacet& facet : qhullFacets(coordinates, 2, "d Qt Qbb Qc Qz Q12")) {
        const int a = facet.points[0], b = facet.points[1], c = facet.points[2];
        // Qz adds a point numbered after the sites, so with 4 sites index 4 is not one of them. Qt
        // has split larger regions, so three corners are enough to read.
        const bool usesPointAtInfinity = std::max({a, b, c}) >= int(sites.size());
        if (usesPointAtInfinity || areCollinear(Point(sites[a]), Point(sites[b]), Point(sites[c]),
                                                kSliverRatio * box.size().length()))
            continue;
        // A facet's points come in no set order; swapping two makes a clockwise triangle
        // counter-clockwise, as the edge map needs.
        triangles.push_back(turn(sites[a], sites[b], sites[c]) > 0 ? MeshTriangle{a, b, c}
                                                                   : MeshTriangle{a, c, b});
    }
    return triangles;
}

// Forces edges into a triangulation by flipping those in the way (Sloan's method).
class EdgeFlipper {
public:
    EdgeFlipper(const std::vector<Point2>& sites, const std::vector<MeshTriangle>& triangles)
        : m_sites(sites)
    {
        for (const auto& [a, b, c] : triangles)
            addTriangle(a, b, c);
    }

    bool require(const MeshLine& edge)
    {
        std::deque<MeshLine> inTheWay;
        for (const auto& [other, apex] : m_apexes) {
            // An inner edge is stored in both directions; this takes it once.
            if (other[0] < other[1] && crosses(other, edge))
                inTheWay.push_back(other);
        }
        // An edge that cannot flip yet goes to the back, since other flips may free it. Once as
        // many in a row have failed as are left, no progress is possible and the loop ends.
        for (std::size_t postponed = 0; postponed < inTheWay.size(); inTheWay.pop_front()) {
            const MeshLine other = inTheWay.front();
            const bool flippable = canFlip(other);
            const MeshLine result = flippable ? flip(other) : other;
            postponed = flippable ? 0 : postponed + 1;
            // The new diagonal may still cross the required edge and then needs another turn.
            if (crosses(result, edge))
                inTheWay.push_back(result);
        }
        // Locked both ways, so later requirements cannot flip it away. One that crosses it
        // therefore fails.
        m_required.insert({edge, reversed(edge)});
        return m_apexes.count(edge) || m_apexes.count(reversed(edge));
    }

    void restoreDelaunay()
    {
        std::vector<MeshLine> suspects;
        for (const auto& [edge, apex] : m_apexes)
            suspects.push_back(edge);
        while (!suspects.empty()) {
            const MeshLine edge = suspects.back();
            suspects.pop_back();
            // The flip test comes first: it drops edges that earlier flips removed, for which the
            // angles could not be looked up. Opposite angles of 100 and 100 degrees exceed 180, so
            // that edge is flipped.
            if (!canFlip(edge) ||
                angleOpposite(edge) + angleOpposite(reversed(edge)) <= kPi + kCocircularAngle)
                continue;
            // The four outer edges now face other corners and must be checked again.
            for (const int apex : flip(edge))
                suspects.insert(suspects.end(), {{edge[0], apex}, {edge[1], apex}});
        }
    }

    std::vector<MeshTriangle> triangles() const
    {
        std::vector<MeshTriangle> result;
        for (const auto& [edge, apex] : m_apexes) {
            // A triangle is stored under its three edges. Only the one that starts at its smallest
            // index passes: of 2-5, 5-3 and 3-2, just 2-5.
            if (edge[0] < edge[1] && edge[0] < apex)
                result.push_back({edge[0], edge[1], apex});
        }
        return result;
    }

private:
    static MeshLine reversed(const MeshLine& edge) { return {edge[1], edge[0]}; }

    void addTriangle(int a, int b, int c)
    {
        m_apexes[{a, b}] = c;
        m_apexes[{b, c}] = a;
        m_apexes[{c, a}] = b;
    }

    bool crosses(const MeshLine& one, const MeshLine& other) const
    {
        const Point2 &a = m_sites[one[0]], &b = m_sites[one[1]], &c = m_sites[other[0]],
                     &d = m_sites[other[1]];
        // Strict on both sides, so segments that share an end or merely touch do not cross.
        return turn(a, b, c) * turn(a, b, d) < 0 && turn(c, d, a) * turn(c, d, b) < 0;
    }

    double angleOpposite(const MeshLine& edge) const
    {
        const Point2& apex = m_sites[m_apexes.at(edge)];
        return signedAngle(m_sites[edge[0]] - apex, m_sites[edge[1]] - apex);
    }

    MeshLine otherDiagonal(const MeshLine& edge) const
    {
        return {m_apexes.at(edge), m_apexes.at(reversed(edge))};
    }

    bool canFlip(const MeshLine& edge) const
    {
        // Both sides need a triangle, and the four corners must form a strictly convex shape, or
        // the new triangles would overlap.
        return m_apexes.count(edge) && m_apexes.count(reversed(edge)) && !m_required.count(edge) &&
               crosses(edge, otherDiagonal(edge));
    }

    MeshLine flip(const MeshLine& edge)
    {
        const auto [left, right] = otherDiagonal(edge);
        m_apexes.erase(edge);
        m_apexes.erase(reversed(edge));
        // For the edge 0-1 with 2 on its left and 3 on its right, this stores 0 3 2 and 1 2 3. The
        // outer edges are overwritten, so only the old diagonal had to be erased.
        addTriangle(edge[0], right, left);
        addTriangle(edge[1], left, right);
        return {left, right};
    }

    const std::vector<Point2>& m_sites;
    std::map<MeshLine, int> m_apexes; // The third corner of the triangle left of each edge.
    std::set<MeshLine> m_required;
};

} // namespace

std::vector<MeshTriangle> triangulate(const std::vector<Point2>& sites,
                                      const std::vector<int>& first, const std::vector<int>& second)
{
    if (first.size() != second.size())
        return {};
    if (first.empty())
        return delaunay(sites);

    const auto isSite = [&](int index) { return index >= 0 && index < int(sites.size()); };
    EdgeFlipper flipper(sites, delaunay(sites));
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Indices are checked first because the flipper looks sites up by them directly.
        if (!isSite(first[i]) || !isSite(second[i]) || !flipper.require({first[i], second[i]}))
            return {};
    }
    flipper.restoreDelaunay();
    return flipper.triangles();
}

} // namespace hyGeom::Tess2dConstrainedTriangulate
