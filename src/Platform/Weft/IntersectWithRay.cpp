/*
 * Turns the spatial index's hits along a line into mesh hits with a point and a face normal. A ray
 * then keeps the first one beyond the tolerance, and a segment keeps one of each run of equal
 * neighbours. Both rely on hitsUpTo listing hits by rising parameter.
 */
#include "Weft/IntersectWithRay.h"

#include "Shapes/Spatial/RayCaster.h"
#include "Weft/Measures.h"

#include <algorithm>
#include <limits>

namespace zoWFT {
namespace {

using namespace hyLinear;

constexpr double kRelativeTolerance = 8.0 * std::numeric_limits<float>::epsilon();

double toleranceFor(const Range3d& bounds)
{
    if (bounds.isEmpty())
        return 0.0;
    // Float rounding grows with the distance from the origin, not with the mesh's size: at 100 cm
    // this gives about 0.0001 cm.
    return kRelativeTolerance * std::max(Vector(bounds.min).length(), Vector(bounds.max).length());
}

} // namespace

IntersectWithRay::IntersectWithRay(const Mesh* mesh, const Partition& partition)
    : m_mesh(*mesh), m_caster(partition.rayCaster()),
      m_tolerance(toleranceFor(mesh->getBoundingBox()))
{}

// Of all hits, not the index's own first one: which triangle that is at an edge depends on how the
// index was built.
std::optional<RayHit> IntersectWithRay::intersect(const ParamLine& ray) const
{
    for (const RayHit& hit : hitsUpTo(ray, std::numeric_limits<double>::infinity())) {
        // The parameter counts in line lengths, so scaling makes it a distance comparable with the
        // tolerance.
        if (hit.t * ray.length() > m_tolerance)
            return hit;
    }
    return std::nullopt;
}

std::optional<RayHit> IntersectWithRay::intersect(const Line& ray) const
{
    return intersect(ParamLine(ray.origin, ray.direction));
}

std::vector<RayHit> IntersectWithRay::intersectAll(const ParamLine& segment) const
{
    const auto enters = [&](const RayHit& hit) { return dot(hit.normal, segment.direction) < 0.0; };
    // Entering and leaving hits stay apart even at one point, or a crossing at a sharp edge would
    // lose one of its two sides.
    const auto areSame = [&](const RayHit& a, const RayHit& b) {
        return distance(a.point, b.point) <= m_tolerance && enters(a) == enters(b);
    };
    std::vector<RayHit> hits = hitsUpTo(segment, 1.0);
    hits.erase(std::unique(hits.begin(), hits.end(), areSame), hits.end());
    return hits;
}

std::vector<RayHit> IntersectWithRay::hitsUpTo(const ParamLine& line, double tMax) const
{
    std::vector<RayHit> hits;
    for (const hyGeom::RayHit& hit : m_caster.allHits(line, tMax)) {
        const FaceID face = triangleID(hit.triangle);
        hits.push_back(
            {face, hit.t, line.eval(hit.t), triangleNormal(&m_mesh, m_mesh.getPosition3f(), face)});
    }
    return hits;
}

} // namespace zoWFT
