/*
 * Classifies and evaluates places given as a triangle and three corner weights. Positions are
 * looked up through the face's vertices, normals through its corners, so a vertex can have a
 * different normal in each face.
 */
#include "Weft/Coord.h"

#include <algorithm>

namespace zoWFT {

using namespace hyLinear;

CoordType Coord::getType() const
{
    const auto hasWeight = [&](double weight) {
        return std::find(weights.begin(), weights.end(), weight) != weights.end();
    };
    // A vertex has zero weights too, so 1 is tested first. The comparisons are exact.
    return hasWeight(1.0) ? CoordType::Vertex : hasWeight(0.0) ? CoordType::Edge : CoordType::Face;
}

PointFlt Coord::evaluate(const Mesh* mesh, const PositionAttribute& positions) const
{
    const auto [a, b, c] = mesh->getFaceVertices(face);
    return PointFlt(weights[0] * Vector(positions[a]) + weights[1] * Vector(positions[b]) +
                    weights[2] * Vector(positions[c]));
}

VectorFlt Coord::evaluate(const Mesh*, const NormalAttribute& normals) const
{
    VectorFlt sum;
    for (uint32_t corner = 0; corner < 3; ++corner)
        sum += float(weights[corner]) * normals.cornerNormal(face, corner);
    return sum;
}

Coord edgeCoord(EdgeID edge, double t)
{
    // For edge index 2 and t = 0.25, corner 2 gets 0.75 and corner 0 gets 0.25; the opposite
    // corner keeps its 0.
    Coord coord(edge.face, 0.0, 0.0, 0.0);
    coord.weights[edge.index] = 1.0 - t;
    coord.weights[edge.next().index] = t;
    return coord;
}

} // namespace zoWFT
