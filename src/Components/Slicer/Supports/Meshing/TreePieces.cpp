#include "Slicer/Supports/Meshing/TreePieces.h"

#include "Shapes/Mesh/Construct.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using hyGeom::CompactMesh;

constexpr int kSides = 16;
constexpr int kFootRows = 6;
// How far the undercut goes in for each unit that it goes down.
constexpr double kUndercutSlope = 1.3;

// Numbers the vertices of one piece from 0.
class Piece {
public:
    explicit Piece(CompactMesh& mesh) : m_mesh(mesh), m_first(mesh.getNumVertices()) {}

    // Returns its number.
    int vertex(const Point& point)
    {
        m_mesh.getVertices().emplace_back(point);
        return m_mesh.getNumVertices() - 1 - m_first;
    }
    void triangle(int a, int b, int c)
    {
        m_mesh.getTriangles().push_back({m_first + a, m_first + b, m_first + c});
    }
    // A convex face with its own corners, which keeps its edges sharp.
    void face(std::initializer_list<Point> corners)
    {
        const int first = m_mesh.getNumVertices() - m_first;
        for (const Point& corner : corners) {
            if (const int latest = vertex(corner); latest >= first + 2)
                triangle(first, latest - 1, latest);
        }
    }

private:
    CompactMesh& m_mesh;
    int m_first;
};

struct Ring {
    Point centre;
    double radius;
};

Ring ringAt(const Rod& rod, float t)
{
    const double flare = t * t;
    return {rod.axis.eval(t), (1 - flare) * rod.topRadius + flare * rod.bottomRadius};
}

// The axes of a rod's rings: `u` leans along the rod, `v` is level and square to it.
struct RingFrame {
    Vector u, v;
    bool isLevel; // the rings lie flat
};

// Level rings, as the collision test assumes.
RingFrame levelRings(const Vector& direction)
{
    const Normal u =
        isParallel(direction, Vector::unitZ) ? Normal::unitY : Normal(direction.x, direction.y, 0);
    return {u, cross(u, Vector::unitZ), true};
}

// Level rings down to rods of 45 degrees. Below that they would leave the rod ever thinner across,
// and a level rod a wall of no thickness, so they turn towards square to it: such a rod is at least
// as thick across as one of 45 degrees, and a level one is round.
RingFrame tubeRings(const Vector& direction)
{
    RingFrame frame = levelRings(direction);
    const Normal along(direction);
    const double slope = std::atan2(std::abs(along.z), std::hypot(along.x, along.y));
    if (slope >= kPi / 4)
        return frame;
    const double turn = kPi / 2 - 2 * slope;
    frame.u = std::cos(turn) * frame.u + std::sin(turn) * Vector::unitZ;
    frame.isLevel = false;
    return frame;
}

// Vertices go column by column, clockwise seen from above.
template <size_t RingCount>
void addWall(const RingFrame& frame, const std::array<Ring, RingCount>& rings, Piece& piece)
{
    constexpr int kRings = RingCount;
    for (int side = 0; side < kSides; ++side) {
        const double angle = side * 2 * kPi / kSides;
        const Vector outward = std::cos(angle) * frame.u + std::sin(angle) * frame.v;
        for (const Ring& ring : rings)
            piece.vertex(ring.centre + ring.radius * outward);

        const int here = side * kRings, next = (side + 1) % kSides * kRings;
        for (int row = 0; row + 1 < kRings; ++row) {
            piece.triangle(here + row, next + row + 1, here + row + 1);
            piece.triangle(here + row, next + row, next + row + 1);
        }
    }
}

} // namespace

void addTube(const Rod& rod, CompactMesh& mesh)
{
    const RingFrame frame = tubeRings(rod.axis.direction);
    const std::array rings{ringAt(rod, 0), ringAt(rod, 1)};
    Piece piece(mesh);
    addWall(frame, rings, piece);
    if (frame.isLevel)
        return;

    // Leaning ends would leave a slice through them open, so they are closed.
    const int top = piece.vertex(rings[0].centre), bottom = piece.vertex(rings[1].centre);
    for (int side = 0; side < kSides; ++side) {
        const int here = 2 * side, next = 2 * ((side + 1) % kSides);
        piece.triangle(top, next, here);
        piece.triangle(bottom, here + 1, next + 1);
    }
}

void addFoot(const Rod& rod, bool undercut, CompactMesh& mesh)
{
    std::array<Ring, kFootRows + 1> rings;
    for (int row = 0; row <= kFootRows; ++row)
        rings[row] = ringAt(rod, float(row) * (1.0f / kFootRows));
    if (undercut) {
        const double rowHeight = rings[0].centre.z - rings[1].centre.z;
        rings.back().radius =
            std::max(0.0, rings[kFootRows - 1].radius - kUndercutSlope * rowHeight);
    }

    Piece piece(mesh);
    addWall(levelRings(rod.axis.direction), rings, piece);
    const int centre = piece.vertex(rod.axis.end());
    const auto bottomOf = [](int side) { return side % kSides * (kFootRows + 1) + kFootRows; };
    for (int side = 0; side < kSides; ++side)
        piece.triangle(centre, bottomOf(side), bottomOf(side + 1));
}

void addTopDisk(const Rod& rod, CompactMesh& mesh)
{
    CompactMesh disk;
    hyGeom::constructDisk(rod.axis.origin, float(rod.topRadius), Normal::unitZ, kSides, disk);
    Piece piece(mesh);
    for (const hyGeom::MeshVertex& vertex : disk.getVertices())
        piece.vertex(vertex);
    for (const auto& [a, b, c] : disk.getTriangles())
        piece.triangle(a, b, c);
}

void addWedgePrism(const Rod& rod, CompactMesh& mesh)
{
    const Vector right = Normal(cross(rod.axis.direction, Vector::unitZ)) * rod.bottomRadius;
    const Point topLeft = rod.axis.origin - right, topRight = rod.axis.origin + right;
    const Point toeLeft = rod.axis.end() - right, toeRight = rod.axis.end() + right;
    const Point heelLeft(Point2(topLeft), 0), heelRight(Point2(topRight), 0);

    Piece piece(mesh);
    piece.face({topLeft, topRight, toeRight, toeLeft});
    piece.face({topLeft, heelLeft, heelRight, topRight});
    piece.face({toeLeft, toeRight, heelRight, heelLeft});
    piece.face({topLeft, toeLeft, heelLeft});
    piece.face({topRight, heelRight, toeRight});
}

void addPlate(const Rod& rod, double thickness, CompactMesh& mesh)
{
    // The outline is two half circles, counter-clockwise; the top repeats it.
    constexpr int kSteps = 16;
    constexpr int kSecondEnd = kSteps + 1;
    constexpr int kOutline = 2 * kSecondEnd;
    constexpr int kLast = kOutline - 1;

    const Normal along(rod.axis.direction);
    const Normal across(cross(Vector::unitZ, along));
    Piece piece(mesh);
    const auto addHalfCircle = [&](const Point& centre, double radius, double startAngle) {
        for (int step = 0; step <= kSteps; ++step) {
            const double angle = startAngle + step * kPi / kSteps;
            piece.vertex(centre + radius * (std::cos(angle) * along + std::sin(angle) * across));
        }
    };
    for (const Vector& lift : {Vector(0, 0, -thickness / 2), Vector(0, 0, thickness / 2)}) {
        addHalfCircle(rod.axis.origin + lift, rod.topRadius, kPi / 2);
        addHalfCircle(rod.axis.end() + lift, rod.bottomRadius, 3 * kPi / 2);
    }

    for (int i = kSteps; i > 1; --i)
        piece.triangle(0, i, i - 1);
    piece.triangle(0, kSecondEnd, kSteps);
    piece.triangle(0, kLast, kSecondEnd);
    for (int i = kLast; i > kSecondEnd + 1; --i)
        piece.triangle(kSecondEnd, i, i - 1);

    const auto topTriangle = [&](int a, int b, int c) {
        piece.triangle(kOutline + a, kOutline + b, kOutline + c);
    };
    for (int i = 0; i + 1 < kSteps; ++i)
        topTriangle(kSteps, i, i + 1);
    topTriangle(0, kSteps, kSecondEnd);
    topTriangle(0, kSecondEnd, kLast);
    for (int i = kLast; i > kSecondEnd + 1; --i)
        topTriangle(kSecondEnd, i - 1, i);

    for (int i = 0; i < kOutline; ++i) {
        const int next = (i + 1) % kOutline;
        piece.triangle(i, next + kOutline, i + kOutline);
        piece.triangle(i, next, next + kOutline);
    }
}

} // namespace zoSLC
