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

MeshRef perforatedPlate(int holes)
{
    // Close enough for 2,500 holes to fit on the bed, with bridges that still take fill.
    constexpr double kHolePitch = 0.4; // cm
    constexpr double kThickness = 0.3; // cm
    const MeshRef hole = insideOut(cylinder(0.3 * kHolePitch, kThickness, 24));
    std::vector<MeshRef> bodies;
    hyLinear::Range3d plate;
    forEachPlace(holes, kHolePitch, [&](double x, double y) {
        bodies.push_back(moved(hole, x, y, 0));
        plate.include({{x - kHolePitch / 2, y - kHolePitch / 2, 0},
                       {x + kHolePitch / 2, y + kHolePitch / 2, kThickness}});
    });
    bodies.push_back(box(plate.min, plate.max));
    return joined(bodies);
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
