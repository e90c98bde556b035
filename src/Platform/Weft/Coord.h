// Places on the surface of a mesh, and the segments and curves between them. Unlike points, they
// say exactly on which triangle, edge or vertex they lie.
#pragma once

#include "Weft/Mesh.h"

namespace zoWFT {

enum class CoordType { Vertex = 0, Edge = 1, Face = 2 };

struct Coord {
    Coord() = default;
    Coord(FaceID triangle, double w0, double w1, double w2) : face(triangle), weights{w0, w1, w2} {}

    // Vertex when one weight is 1, else Edge when one is 0.
    CoordType getType() const;

    hyLinear::PointFlt evaluate(const Mesh* mesh, const PositionAttribute& positions) const;
    // The blend of the face's corner normals, which is not made a unit vector again.
    hyLinear::VectorFlt evaluate(const Mesh* mesh, const NormalAttribute& normals) const;

    friend bool operator==(const Coord& a, const Coord& b)
    {
        return a.face == b.face && a.weights == b.weights;
    }

    FaceID face = kInvalidID;
    std::array<double, 3> weights{}; // of the face's corners, in their order; they sum to 1
};

// The place at t, from 0 to 1, along the edge.
Coord edgeCoord(EdgeID edge, double t);

// A directed piece of a curve, within one triangle.
struct Segment {
    Coord first;
    Coord second;
};

class Curve : public hy::ReferenceCount {
public:
    Curve(std::vector<Coord> coords, bool closed) : m_coords(std::move(coords)), m_closed(closed) {}

    // A closed curve does not repeat its first place at the end.
    const std::vector<Coord>& coords() const { return m_coords; }
    size_t size() const { return m_coords.size(); }
    bool isClosed() const { return m_closed; }

private:
    std::vector<Coord> m_coords;
    bool m_closed;
};

} // namespace zoWFT
