/*
 * Keeps fixed and drawn points in one list, whose indices also serve as the ids in the neighbour
 * grid. Points are added first, either as accepted or as pending ones drawn on faces in proportion
 * to their area from above; `select` then settles the pending ones. Distances are measured between
 * placed positions, while the results are coordinates on the mesh.
 */
#include "Slicer/Supports/Sampling/Candidates.h"

#include "Keel/Ordering.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using State = SampleCandidate::State;

constexpr float kMaxCellsPerSide = 128;
// Discs of radius r pack into hexagons of this many r squared.
constexpr float kHexagonArea = 3.4641016f;
// Random packings reach about this share of the lattice's radius.
constexpr float kPackingRatio = 0.75f;
constexpr uint32_t kDrawsPerSite = 40;

float cellSize(const Range3d& range, float spacing)
{
    const Vector size = range.size();
    // Large models get coarser cells: 20 across with a spacing of 0.05 gives 20 / 128 = 0.156
    // rather than 0.1.
    return std::max(float(size[dominantDimension(size)]) / kMaxCellsPerSide, 2 * spacing);
}

uint32_t drawCount(float area, float pitch)
{
    // For a pitch of 1 and an area of 100 this gives 0.5625 * 100 / 3.4641 = 16.2 sites, cut to
    // 16, and 640 draws. The cap keeps the product within 32 bits.
    const float perLength = kPackingRatio / pitch;
    const double sites = perLength * perLength * area / kHexagonArea;
    return sites >= 1
               ? kDrawsPerSite * uint32_t(std::min<double>(sites, UINT32_MAX / kDrawsPerSite))
               : 1;
}

// Not the standard distribution, whose numbers differ between libraries.
double uniform(std::mt19937& engine)
{
    return double(engine()) / std::mt19937::max();
}

zoWFT::Coord randomBarycentric(zoWFT::FaceID face, std::mt19937& engine)
{
    // The root makes up for a triangle being narrow near its first corner; without it, points
    // would crowd there. The three weights add up to 1.
    const double across = std::sqrt(uniform(engine));
    const double along = uniform(engine);
    return {face, 1 - across, across * (1 - along), across * along};
}

} // namespace

Candidates::Candidates(const zoWFT::Mesh& mesh, const AffineMatrixFlt& placement,
                       const Range3d& range, float spacing)
    : m_mesh(mesh), m_placement(placement), m_spacing(spacing),
      m_grid(range.isEmpty() ? PointFlt() : PointFlt(range.min), cellSize(range, spacing))
{}

PointFlt Candidates::placed(const zoWFT::Coord& coord) const
{
    return coord.evaluate(&m_mesh, m_mesh.getPosition3f()) * m_placement;
}

PointFlt Candidates::placed(zoWFT::VertexID vertex) const
{
    return m_mesh.getPosition3f()[vertex] * m_placement;
}

float Candidates::projectedArea(zoWFT::FaceID face) const
{
    const auto [a, b, c] = m_mesh.getFaceVertices(face);
    const Point2 first(placed(a));
    return float(0.5 * std::abs(cross2(Point2(placed(b)) - first, Point2(placed(c)) - first)));
}

void Candidates::add(const zoWFT::Coord& coord, State state)
{
    const PointFlt position = placed(coord);
    m_grid.insert(uint32_t(m_candidates.size()), position);
    m_candidates.push_back({state, position, coord});
}

void Candidates::drawOnFaces(const std::vector<zoWFT::FaceID>& faces, float pitch,
                             std::mt19937& engine)
{
    if (faces.empty())
        return;
    std::vector<float> areaUpTo;
    float total = 0;
    for (zoWFT::FaceID face : faces)
        areaUpTo.push_back(total += projectedArea(face));

    for (uint32_t draws = drawCount(total, pitch); draws > 0; --draws) {
        // Areas of 2, 0 and 3 add up to 2, 2 and 5, so a draw of 2.5 gives the third face. The
        // last entry is left out of the search and so becomes the answer for whatever lies beyond
        // the others, which keeps the index valid.
        const auto drawn =
            std::lower_bound(areaUpTo.begin(), areaUpTo.end() - 1, float(uniform(engine) * total));
        add(randomBarycentric(faces[drawn - areaUpTo.begin()], engine), State::Pending);
    }
}

bool Candidates::anyCollision(const PointFlt& point, float radius) const
{
    // The state of a point does not matter here, and one at exactly `radius` does not collide.
    return !m_grid.visitNear(point, 1.1f * radius, [&](uint32_t id) {
        return distance2(m_candidates[id].placedPosition, point) >= double(radius) * radius;
    });
}

std::vector<zoWFT::Coord> Candidates::select()
{
    const auto rejectAround = [&](const SampleCandidate& kept) {
        m_grid.visitNear(kept.placedPosition, m_spacing, [&](uint32_t id) {
            SampleCandidate& other = m_candidates[id];
            // Only pending points can be rejected, so accepted ones stay even where they lie
            // closer together than the spacing.
            if (other.state == State::Pending &&
                distance2(other.placedPosition, kept.placedPosition) < m_spacing * m_spacing)
                other.state = State::Rejected;
            return true;
        });
    };
    for (const SampleCandidate& candidate : m_candidates) {
        if (candidate.state == State::Accepted)
            rejectAround(candidate);
    }
    for (uint32_t id : hyUtil::Ordering::shuffle(m_candidates.size(), kSamplingSeed)) {
        if (m_candidates[id].state == State::Pending) {
            // Set before the rejection, which would otherwise strike the point itself, at distance
            // 0.
            m_candidates[id].state = State::Accepted;
            rejectAround(m_candidates[id]);
        }
    }

    std::vector<zoWFT::Coord> kept;
    for (const SampleCandidate& candidate : m_candidates) {
        if (candidate.state == State::Accepted)
            kept.push_back(candidate.coord);
    }
    return kept;
}

} // namespace zoSLC
