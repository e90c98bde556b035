// Poisson-disc sampling of a placed mesh: far more points are drawn than are wanted, and one pass
// in shuffled order keeps those that are a spacing away from all that were kept before.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Spatial/ParticleGrid.h"
#include "Weft/Coord.h"

#include <random>

namespace zoSLC {

inline constexpr uint32_t kSamplingSeed = 5489;

inline bool isUsableSpacing(double spacing)
{
    return spacing > 0 && std::isfinite(spacing);
}

struct SampleCandidate {
    enum class State { Pending, Accepted, Rejected };

    State state;
    hyLinear::PointFlt placedPosition;
    zoWFT::Coord coord;
};

class Candidates {
public:
    // The mesh must outlive this.
    Candidates(const zoWFT::Mesh& mesh, const hyLinear::AffineMatrixFlt& placement,
               const hyLinear::Range3d& range, float spacing);

    hyLinear::PointFlt placed(const zoWFT::Coord& coord) const;
    hyLinear::PointFlt placed(zoWFT::VertexID vertex) const;
    // The area of the placed face, seen from above.
    float projectedArea(zoWFT::FaceID face) const;

    // Adds a point that is kept whatever lies near it.
    void accept(const zoWFT::Coord& coord) { add(coord, SampleCandidate::State::Accepted); }
    // Adds undecided points, enough for a lattice of that pitch; at least one.
    void drawOnFaces(const std::vector<zoWFT::FaceID>& faces, float pitch, std::mt19937& engine);
    bool anyCollision(const hyLinear::PointFlt& point, float radius) const;

    // Decides the drawn points, and gives all that are kept in the order in which they came.
    std::vector<zoWFT::Coord> select();

private:
    void add(const zoWFT::Coord& coord, SampleCandidate::State state);

    const zoWFT::Mesh& m_mesh;
    hyLinear::AffineMatrixFlt m_placement;
    float m_spacing;
    std::vector<SampleCandidate> m_candidates;
    hyGeom::ParticleGrid m_grid;
};

} // namespace zoSLC
