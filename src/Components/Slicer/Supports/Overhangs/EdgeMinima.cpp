/*
 * Finds the creases along which a placed mesh is locally lowest and joins them into directed
 * chains. A scan over all triangles looks for seed edges, and each seed is grown forward and then
 * backward before the scan goes on. Visited flags tie these steps together: they keep an edge from
 * entering two chains and stop a chain from turning back on itself.
 */
#include "Slicer/Supports/Overhangs/EdgeMinima.h"

#include "Weft/ConstModification.h"

#include <algorithm>
#include <tuple>

namespace zoSLC {
namespace {

using namespace hyLinear;
using zoWFT::EdgeID;

enum class Heading { Forward, Backward };

// Serves a single run and keeps references to the surface and the normals, which must outlive it.
class EdgeMinimaPass {
public:
    EdgeMinimaPass(const PlacedSurface& surface, const std::vector<NormalFlt>& faceNormals,
                   const OverhangControls& controls)
        : m_surface(surface), m_mesh(surface.mesh()), m_faceNormals(faceNormals),
          m_up(controls.normal), m_maxSlope(std::cos(kPi / 2 - controls.angle)), m_marks(&m_mesh),
          m_visited(m_marks.acquireEdgeFlag4())
    {}

    std::vector<hy::Reference<zoWFT::EdgeChain>> run()
    {
        std::vector<hy::Reference<zoWFT::EdgeChain>> chains;
        for (zoWFT::FaceID face : m_mesh.triangles()) {
            for (uint32_t index = 0; index < 3; ++index) {
                const EdgeID edge{face, index};
                // The test gives the same for both twins, so the earlier one has had it.
                if (edge < m_mesh.findEdgeTwin(edge) && !isVisited(edge) && isMinimum(edge))
                    chains.push_back(hy::make<zoWFT::EdgeChain>(chainThrough(lowerSide(edge))));
            }
        }
        m_marks.send();
        return chains;
    }

private:
    bool isVisited(EdgeID edge) const { return m_marks.getEdgeFlag(edge, m_visited); }

    // Both twins are flagged because they are the same edge seen from its two triangles.
    void visit(EdgeID edge)
    {
        m_marks.setEdgeFlag(edge, m_visited);
        m_marks.setEdgeFlag(m_mesh.findEdgeTwin(edge), m_visited);
    }

    // The previous edge in the triangle starts at the corner that this edge does not touch.
    Point oppositeCorner(EdgeID edge) const
    {
        return m_surface.position(m_mesh.getEdgeV0(edge.previous()));
    }

    bool isMinimum(EdgeID edge) const
    {
        const EdgeID twin = m_mesh.findEdgeTwin(edge);
        // A border edge has a triangle on one side only and is never a minimum.
        if (!twin.isValid())
            return false;

        Point a = m_surface.position(m_mesh.getEdgeV0(edge));
        Point b = m_surface.position(m_mesh.getEdgeV1(edge));
        // In a fixed order of the ends, both twins round alike.
        const bool reversed = std::tie(b.z, b.y, b.x) > std::tie(a.z, a.y, a.x);
        // From here on a is the higher end, with ties settled by y and then x. Left and right
        // below are swapped to match.
        if (reversed)
            std::swap(a, b);
        const Line line(a, b);
        // Drops edges without length and those too steep to count as level. For an angle of 30
        // degrees the limit is 0.5.
        if (!line.isValid() || std::abs(dot(line.direction, m_up)) > m_maxSlope)
            return false;

        const Point left = oppositeCorner(reversed ? twin : edge);
        const Point right = oppositeCorner(reversed ? edge : twin);
        // How far each opposite corner lies above the edge's line, measured at the corner's own
        // projection so that the edge's slope does not count.
        const auto [low, high] =
            std::minmax({left.z - project(left, line).z, right.z - project(right, line).z});
        // One side may be level, but not both: an edge inside a flat, level area is no minimum.
        const bool risesOnBothSides = low >= -epsilonTol && high >= epsilonTol;
        // Tells a ridge pointing down from a groove in a top face, which rises on both sides as
        // well. With a = (0, 0, 0), b = (1, 0, 0), left = (0, -1, 1) and right = (0, 1, 1) this is
        // 2; with left and right exchanged it is -2.
        return risesOnBothSides && dot(right - a, cross(left - a, b - a)) > 0;
    }

    // Of the edge and its twin, the one whose triangle faces down more.
    EdgeID lowerSide(EdgeID edge) const
    {
        const auto rise = [&](EdgeID e) { return m_faceNormals[zoWFT::triangleIndex(e.face)].z; };
        const EdgeID twin = m_mesh.findEdgeTwin(edge);
        // If both face down equally, the edge itself is kept.
        return rise(twin) < rise(edge) ? twin : edge;
    }

    // Not valid at the end of the crease and at a fork.
    EdgeID continuation(EdgeID edge, Heading heading) const
    {
        const bool forward = heading == Heading::Forward;
        const zoWFT::VertexID vertex = forward ? m_mesh.getEdgeV1(edge) : m_mesh.getEdgeV0(edge);
        EdgeID found;
        for (zoWFT::FaceID face : m_mesh.getVertex1Ring(vertex)) {
            const EdgeID leaving = m_mesh.findFaceEdge(face, vertex);
            // Each triangle around the vertex offers the one edge that runs in the chain's
            // direction, so a chain never mixes directions.
            const EdgeID candidate = forward ? leaving : leaving.previous();
            // The twin of the edge just added also touches this vertex; its visited flag is what
            // rules it out. Only hard edges continue a chain, though a seed need not be hard.
            if (isVisited(candidate) || !m_mesh.isEdgeHard(candidate) || !isMinimum(candidate))
                continue;
            if (found.isValid())
                return {};
            found = candidate;
        }
        return found;
    }

    std::vector<EdgeID> grow(EdgeID seed, Heading heading)
    {
        std::vector<EdgeID> edges;
        for (EdgeID edge = seed; edge.isValid(); edge = continuation(edge, heading)) {
            edges.push_back(edge);
            // Has to come before the search for the next edge, which relies on the flag. It also
            // ends a closed loop when the walk returns to the seed.
            visit(edge);
        }
        return edges;
    }

    std::vector<EdgeID> chainThrough(EdgeID seed)
    {
        std::vector<EdgeID> chain = grow(seed, Heading::Forward);
        const std::vector<EdgeID> behind = grow(seed, Heading::Backward);
        // Both walks start with the seed, so the backward one is reversed and loses its last
        // entry: {s, f} and {s, p, q} become q, p, s, f.
        chain.insert(chain.begin(), behind.rbegin(), behind.rend() - 1);
        return chain;
    }

    const PlacedSurface& m_surface;
    const zoWFT::Mesh& m_mesh;
    const std::vector<NormalFlt>& m_faceNormals;
    Normal m_up;
    double m_maxSlope; // the sine of the steepest edge's angle to the horizontal
    // Members are initialised in this order: the marks need m_mesh from above, and the flags below
    // are acquired from the marks.
    zoWFT::ConstModification m_marks;
    zoWFT::ConstModification::EdgeFlags m_visited;
};

} // namespace

std::vector<hy::Reference<zoWFT::EdgeChain>>
findEdgeMinima(const PlacedSurface& surface, const std::vector<NormalFlt>& faceNormals,
               const OverhangControls& controls)
{
    return EdgeMinimaPass(surface, faceNormals, controls).run();
}

} // namespace zoSLC
