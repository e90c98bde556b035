/*
 * Collects the points where supports touch a model and thins them to a spacing derived from post
 * radius and density. Each call builds a `Run`, which puts everything into one candidate set: low
 * vertices, then points along edge chains, then corners on region boundaries, and last random
 * points on the faces. The first three kinds are accepted at once, and only the random ones can be
 * dropped in the final selection. The random engine belongs to the sampler, so it carries on from
 * one call to the next.
 */
#include "Slicer/Supports/Sampling/SampleOverhangs.h"

#include "Slicer/Supports/Meshing/SupportMesher.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Sampling/Candidates.h"
#include "Weft/Measures.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using namespace zoWFT;

float spacingFor(float postRadius, float density)
{
    // Density 1 leaves 2 * 0.25 = 0.5 radii; 0.5 gives 2 * (2.5 + 0.66 + 0.125), about 6.6 radii.
    // At 0 the power is 0 and the result infinite, which the caller turns away.
    const float sparseness = 1 - density;
    return 2 * postRadius *
           (sparseness / 0.2f + sparseness / std::pow(density, 0.4f) + 0.25f * density);
}

// A point on the plate needs no support, and as a sample it would keep the faces around it from
// being sampled, however low over the plate they hang.
bool isOnPlate(const PointFlt& point)
{
    return point.z < epsilonTol;
}

VertexID followerIn(const Mesh& mesh, FaceID face, VertexID vertex)
{
    return mesh.getEdgeV1(mesh.findFaceEdge(face, vertex));
}

} // namespace

class SampleOverhangs::Run {
public:
    Run(SampleOverhangs& sampler, const Plane& plane, float spacing)
        : m_sampler(sampler), m_mesh(sampler.m_mesh), m_plane(plane), m_spacing(spacing),
          m_candidates(m_mesh, sampler.m_placement, sampler.m_range, spacing)
    {}

    void generateVertexSamples(const std::vector<VertexID>& vertices, float reach);
    void generateEdgeSamples(const EdgeChain& chain);
    void generateBoundarySamples(const ConnectedFaceSet& faceSet);
    void generateFaceSamples(const ConnectedFaceSet& faceSet);
    std::vector<Coord> select() { return m_candidates.select(); }

private:
    bool isLowestWithin(VertexID vertex, float reach);
    Coord coordOnLargestFace(VertexID vertex) const;
    void generateCornerSamples(const std::vector<EdgeID>& edges);
    void generateCornerSample(EdgeID edge, VertexID vertex, double t);
    void acceptUnlessCrowded(const Coord& coord);

    SampleOverhangs& m_sampler;
    const Mesh& m_mesh;
    Plane m_plane;
    float m_spacing;
    Candidates m_candidates;
    std::vector<uint32_t> m_lastFlood; // by vertex: the last flood that reached it
    uint32_t m_flood = 0;
};

void SampleOverhangs::Run::generateVertexSamples(const std::vector<VertexID>& vertices, float reach)
{
    std::vector<Coord> lowPoints;
    for (VertexID vertex : vertices) {
        // The ring check is needed because choosing the largest face later takes at least one
        // face.
        if (!m_mesh.getVertex1Ring(vertex).empty() && !isOnPlate(m_candidates.placed(vertex)) &&
            isLowestWithin(vertex, reach))
            lowPoints.push_back(coordOnLargestFace(vertex));
    }
    std::stable_sort(lowPoints.begin(), lowPoints.end(), [&](const Coord& a, const Coord& b) {
        return m_candidates.placed(a).z < m_candidates.placed(b).z;
    });
    for (const Coord& coord : lowPoints)
        m_candidates.accept(coord);
}

// `reach` is in the mesh's own units.
bool SampleOverhangs::Run::isLowestWithin(VertexID vertex, float reach)
{
    const auto height = [&](VertexID v) { return float(m_plane.eval(m_candidates.placed(v))); };
    m_lastFlood.resize(m_mesh.maxVertexID());
    // A new number makes all old marks stale without clearing them. It must rise before the flood,
    // as fresh entries are 0. The start is not marked, and coming back to it does no harm because
    // it is not lower than itself.
    ++m_flood;

    std::vector<VertexID> queue{vertex};
    // Walked by index because the queue grows inside the loop. The flood fails at the first vertex
    // that is lower, while equal heights pass; boundary vertices are neither compared nor passed
    // through.
    for (size_t next = 0; next < queue.size(); ++next) {
        const VertexID reached = queue[next];
        if (m_mesh.isVertexBoundary(reached) ||
            vertexDistance2(&m_mesh, vertex, reached) >= reach * reach)
            continue;
        if (height(vertex) > height(reached))
            return false;
        for (FaceID face : m_mesh.getVertex1Ring(reached)) {
            const VertexID neighbour = followerIn(m_mesh, face, reached);
            if (std::exchange(m_lastFlood[neighbour], m_flood) != m_flood)
                queue.push_back(neighbour);
        }
    }
    return true;
}

Coord SampleOverhangs::Run::coordOnLargestFace(VertexID vertex) const
{
    const FaceSpan ring = m_mesh.getVertex1Ring(vertex);
    const FaceID largest = *std::max_element(ring.begin(), ring.end(), [&](FaceID a, FaceID b) {
        return m_candidates.projectedArea(a) < m_candidates.projectedArea(b);
    });
    return edgeCoord(m_mesh.findFaceEdge(largest, vertex), 0);
}

void SampleOverhangs::Run::generateEdgeSamples(const EdgeChain& chain)
{
    const std::vector<EdgeID>& edges = chain.data();
    if (edges.empty())
        return;
    // Corners go first, so that an evenly spaced point landing within half a spacing of one gives
    // way to it.
    generateCornerSamples(edges);

    // Taken from one axis, so lengths are right for placements that scale all axes alike.
    const double scale = m_sampler.m_placement.xAxis().length();
    std::vector<double> starts{0}; // of each edge along the chain, and then its end
    for (EdgeID edge : edges)
        starts.push_back(starts.back() + scale * edgeLength(&m_mesh, edge));
    const double length = starts.back();
    if (!(length >= m_spacing))
        return acceptUnlessCrowded(edgeCoord(edges.front(), 0.5));

    // A length of 10 and a spacing of 3 give 3 gaps of 3.33. An open chain gets 4 points, both
    // ends included; a closed one gets 3, as its end is its start. The check above ensures at
    // least one gap, so the step is finite.
    const double gaps = std::trunc(length / m_spacing);
    const double count = chain.isClosed(&m_mesh) ? gaps : gaps + 1;
    size_t edge = 0;
    for (size_t i = 0; i < count; ++i) {
        const double along = i * (length / gaps);
        while (edge + 1 < edges.size() && along > starts[edge + 1] + epsilonTol)
            ++edge;
        // The tolerance may leave `along` just past this edge's end, which the cap at 1 absorbs;
        // an edge of no length gives 0 instead of a division by zero.
        const double span = starts[edge + 1] - starts[edge];
        const double t = span > 0 ? std::min(1.0, (along - starts[edge]) / span) : 0;
        acceptUnlessCrowded(edgeCoord(edges[edge], t));
    }
}

void SampleOverhangs::Run::generateBoundarySamples(const ConnectedFaceSet& faceSet)
{
    if (const auto boundaries = faceSet.boundaries(&m_mesh)) {
        for (const Boundaries::Loop& loop : boundaries->loops())
            generateCornerSamples(loop);
    }
}

void SampleOverhangs::Run::generateFaceSamples(const ConnectedFaceSet& faceSet)
{
    // Half the spacing as pitch means about four times the sites, so that the selection has plenty
    // to choose from.
    m_candidates.drawOnFaces({faceSet.faces().begin(), faceSet.faces().end()}, 0.5f * m_spacing,
                             m_sampler.m_engine);
}

void SampleOverhangs::Run::generateCornerSamples(const std::vector<EdgeID>& edges)
{
    // A chain of n edges has n + 1 vertices. In a closed loop the first corner comes up twice, and
    // once accepted it is refused the second time as crowded.
    if (!edges.empty())
        generateCornerSample(edges.front(), m_mesh.getEdgeV0(edges.front()), 0);
    for (EdgeID edge : edges)
        generateCornerSample(edge, m_mesh.getEdgeV1(edge), 1);
}

void SampleOverhangs::Run::generateCornerSample(EdgeID edge, VertexID vertex, double t)
{
    const Point corner = m_candidates.placed(vertex);
    if (m_mesh.getVertexType(vertex) != VertexType::Corner || corner.z < epsilonTol)
        return;
    for (FaceID face : m_mesh.getVertex1Ring(vertex)) {
        const Point neighbour = m_candidates.placed(followerIn(m_mesh, face, vertex));
        // The downward part of the unit direction is the sine of the edge's fall: for an angle of
        // 30 degrees the limit is 0.5, and an edge toward (1, 0, -1) has 0.71, so the corner gets
        // no point.
        if (-Normal(neighbour - corner).z > m_sampler.m_sinAngle)
            return;
    }
    acceptUnlessCrowded(edgeCoord(edge, t));
}

void SampleOverhangs::Run::acceptUnlessCrowded(const Coord& coord)
{
    const PointFlt point = m_candidates.placed(coord);
    // Half a spacing, not a whole one, so these fixed points may lie closer together than drawn
    // ones.
    if (!isOnPlate(point) && !m_candidates.anyCollision(point, 0.5f * m_spacing))
        m_candidates.accept(coord);
}

SampleOverhangs::SampleOverhangs(const Mesh* mesh, const AffineMatrixFlt& placement,
                                 const Range3d& range, double angle)
    : m_engine(kSamplingSeed), m_mesh(*mesh), m_placement(placement), m_range(range),
      m_sinAngle(std::cos(kPi / 2 - angle))
{}

void SampleOverhangs::operator()(const OverhangSamplerControls& controls, const Plane& plane,
                                 const SupportRegions& regions, const SupportMesher& mesher,
                                 std::vector<Coord>& out)
{
    out.clear();
    const auto postRadius = float(mesher.radius(SupportNode::NodeType::Open));
    const float spacing = spacingFor(postRadius, float(controls.density));
    if (regions.empty() || !isUsableSpacing(spacing))
        return;

    Run run(*this, plane, spacing);
    run.generateVertexSamples(regions.vertices, 0.5f * postRadius);
    for (const auto& chain : regions.edgeChains)
        run.generateEdgeSamples(*chain);
    for (const auto& faceSet : regions.faceSets)
        run.generateBoundarySamples(*faceSet);
    // Must come last: the crowding check does not tell pending points from accepted ones, so
    // earlier draws would push out edge and corner points.
    for (const auto& faceSet : regions.faceSets)
        run.generateFaceSamples(*faceSet);
    out = run.select();
}

} // namespace zoSLC
