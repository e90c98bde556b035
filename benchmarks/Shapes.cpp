#include "Benchmark/Shapes.h"

#include <cmath>

using namespace meshes;

namespace shapes {
namespace {

constexpr double kPitch = 0.6; // cm

// The first places of a square grid, row by row.
template <class Visit>
void forEachPlace(int count, double pitch, Visit visit)
{
    const int columns = int(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i)
        visit(i % columns * pitch, i / columns * pitch);
}

} // namespace

MeshRef knobblyBall(int triangles)
{
    const MeshRef ball = sphere(1, int(std::sqrt(triangles)));
    zoWFT::PositionAttribute positions;
    for (const PointFlt& p : ball->getPosition3f()) {
        const double radius = 3.2 +
                              0.25 * std::sin(9 * p.x) * std::sin(9 * p.y) * std::sin(9 * p.z) +
                              0.04 * std::sin(40 * p.x + 31 * p.z) * std::cos(37 * p.y);
        positions.emplace_back(float(p.x * radius), float(p.y * radius), float(p.z * radius));
    }
    return hy::make<zoWFT::Mesh>(std::move(positions), ball->triangleArray());
}

MeshRef detailedBall()
{
    constexpr double kHeight = 5; // cm
    const MeshRef ball = knobblyBall(400000);
    hyLinear::Range3d extent;
    for (const PointFlt& p : ball->getPosition3f())
        extent.include(hyLinear::Point(p.x, p.y, p.z));
    const double scale = kHeight / (extent.max.z - extent.min.z);
    return transformed(ball, hyLinear::AffineMatrix().scale(scale));
}

// A grid of square cells, each with a round hole but for the last cells of a short last row, as
// one closed surface: a box with inside-out cylinders in it prints without its holes.
MeshRef perforatedPlate(int holes)
{
    // Close enough for 2,500 holes to fit on the bed, with bridges that still take fill.
    constexpr double kHolePitch = 0.4; // cm
    constexpr double kThickness = 0.3; // cm
    constexpr double kRadius = 0.3 * kHolePitch;
    // Every sixth corner of a hole points at a corner or the middle of an edge of its cell, so each
    // stretch of the cell's edge faces one side of the hole. Corners are numbered counter-clockwise
    // from the one that points along x.
    constexpr int kSides = 24;
    constexpr int kPerEdge = kSides / 4;
    const int columns = int(std::ceil(std::sqrt(holes)));
    const int rows = (holes + columns - 1) / columns;

    // Where the edge between `low` and `high` is cut, for steps -3..3 from its middle. Cells that
    // share an edge compute its points alike, so that the builder welds them.
    double cuts[kPerEdge / 2 + 1];
    for (int step = 0; step <= kPerEdge / 2; ++step)
        cuts[step] = 0.5 * kHolePitch * std::tan(2 * kPi * step / kSides);
    const auto along = [&](double low, double high, int step) {
        if (std::abs(step) == kPerEdge / 2)
            return step < 0 ? low : high;
        return 0.5 * (low + high) + (step < 0 ? -cuts[-step] : cuts[step]);
    };

    zoWFT::MeshBuilder builder;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double x0 = column * kHolePitch, x1 = (column + 1) * kHolePitch;
            const double y0 = row * kHolePitch, y1 = (row + 1) * kHolePitch;
            const Point2 centre(0.5 * (x0 + x1), 0.5 * (y0 + y1));
            const auto edgePoint = [&](int corner, double z) {
                const int k = (corner + kPerEdge / 2) % kSides; // 0 at the cell's lower right
                const int side = k / kPerEdge, step = k % kPerEdge - kPerEdge / 2;
                switch (side) {
                case 0:
                    return PointFlt(x1, along(y0, y1, step), z);
                case 1:
                    return PointFlt(along(x0, x1, -step), y1, z);
                case 2:
                    return PointFlt(x0, along(y0, y1, -step), z);
                default:
                    return PointFlt(along(x0, x1, step), y0, z);
                }
            };
            const auto holePoint = [&](int corner, double z) {
                const double angle = 2 * kPi * corner / kSides;
                return PointFlt(centre.x + kRadius * std::cos(angle),
                                centre.y + kRadius * std::sin(angle), z);
            };
            const bool hasHole = row * columns + column < holes;
            for (int corner = 0; corner < kSides; ++corner) {
                const int next = (corner + 1) % kSides;
                if (hasHole) {
                    addQuad(builder, edgePoint(corner, kThickness), edgePoint(next, kThickness),
                            holePoint(next, kThickness), holePoint(corner, kThickness));
                    addQuad(builder, holePoint(corner, 0), holePoint(next, 0), edgePoint(next, 0),
                            edgePoint(corner, 0));
                    addQuad(builder, holePoint(corner, 0), holePoint(corner, kThickness),
                            holePoint(next, kThickness), holePoint(next, 0));
                } else {
                    builder.addTriangle(PointFlt(centre, kThickness), edgePoint(corner, kThickness),
                                        edgePoint(next, kThickness));
                    builder.addTriangle(PointFlt(centre, 0), edgePoint(next, 0),
                                        edgePoint(corner, 0));
                }
                // The plate's own sides.
                const int side = (corner + kPerEdge / 2) % kSides / kPerEdge;
                const bool isOutside = (side == 0 && column == columns - 1) ||
                                       (side == 1 && row == rows - 1) ||
                                       (side == 2 && column == 0) || (side == 3 && row == 0);
                if (isOutside)
                    addQuad(builder, edgePoint(corner, 0), edgePoint(next, 0),
                            edgePoint(next, kThickness), edgePoint(corner, kThickness));
            }
        }
    }
    return builder.build();
}

MeshRef posts(int islands)
{
    const MeshRef post = cylinder(0.2, 1, 24);
    std::vector<MeshRef> bodies;
    forEachPlace(islands, kPitch,
                 [&](double x, double y) { bodies.push_back(moved(post, x, y, 0)); });
    return joined(bodies);
}

MeshRef tower(int layers)
{
    const double height = 0.02 * layers;
    return joined({cylinder(1.5, height, 200), insideOut(cylinder(0.5, height, 200))});
}

} // namespace shapes
