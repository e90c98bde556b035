/*
 * Finds the items visible at or near a pixel, front to back. visibilityTest builds a Picker, which
 * sorts the pickable items near the pixel into surfaces and curves. Surfaces are hit by rays
 * through the pixel and, if needed, through samples around it; lines and points are measured by
 * their distance from the pixel's ray and then checked for surfaces that hide them. Hits are
 * ordered by layer and then by depth, and repeats of an item are dropped at the end.
 */
#include "Render/Picking/VisibilityTest.h"

#include "Render/DrawSystem.h"
#include "Render/Items/View.h"
#include "Shapes/Spatial/RayCaster.h"

namespace zoGR {

using namespace hyLinear;

namespace {

constexpr int kRaysPerRing = 8;
// A line of one pixel would be too hard to hit exactly.
constexpr double kMinLineReach = 1; // pixels
// Surfaces this close along a ray count as one, as an overlay and the faces under it are.
constexpr double kSameDepth = 1e-4; // cm

// In the order in which they cover one another.
enum class Layer { Screen, CameraFacing, XRay, Scene };

// The item is borrowed from the draw system, whose items must stay in place while hits are in use.
struct Hit {
    const DrawItem* item;
    Layer layer;
    double depth; // along the ray
    Point point;

    // The layer decides first: a screen item at depth 50 comes before a scene item at depth 1.
    bool operator<(const Hit& other) const
    {
        return std::tie(layer, depth) < std::tie(other.layer, other.depth);
    }
    // The tolerance counts only within a layer. With 1e-4, a depth of 10.00005 is not behind 10,
    // but 10.0002 is.
    bool isBehind(const Hit& other, double tolerance) const
    {
        return layer != other.layer ? layer > other.layer : depth > other.depth + tolerance;
    }
};

// The order of the tests matters: a screen item counts as one even if it has a transformer, and a
// transformer outweighs the depth interaction.
Layer layerOf(const DrawItem& item)
{
    if (item.space == Space::Screen)
        return Layer::Screen;
    if (item.transformer)
        return Layer::CameraFacing;
    return item.depthInteraction == DepthInteraction::Normal ? Layer::Scene : Layer::XRay;
}

bool passes(const hy::Reference<HitFilter>& filter, const DrawItem& item)
{
    return !filter || filter->filter(item);
}

bool isKept(const DrawItem& item, const Point& point)
{
    return !item.shader || item.shader->clippingPlanes().keep(point);
}

// The point is left out, so hits at different places on an item count as the same.
bool isSameItem(const HitRecord& a, const HitRecord& b)
{
    return std::tie(a.owner, a.drawID, a.subItem, a.label) ==
           std::tie(b.owner, b.drawID, b.subItem, b.label);
}

// Two rings around the pixel.
std::vector<Point2> samplesAround(const Point2& pixel, int radius)
{
    std::vector<Point2> samples;
    for (int i = 0; i < 2 * kRaysPerRing && radius > 0; ++i) {
        // Even steps lie on the full radius and odd ones on half of it. With a radius of 4, the
        // first sample is 4 pixels to the right and the second 2 pixels away at 22.5 degrees. A
        // radius of 0 gives no samples.
        const double angle = kPi * i / kRaysPerRing, reach = i % 2 ? radius / 2.0 : radius;
        samples.push_back(pixel + Vector2(std::cos(angle), std::sin(angle)) * reach);
    }
    return samples;
}

class Picker {
public:
    Picker(const DrawSystem& system, const hyGeom::Camera& camera, const Point2& pixel,
           const HitTestConfig& config)
        : m_camera(camera), m_screen(screenSpaceCamera(camera)), m_pixel(pixel), m_config(config),
          m_reach(std::max<double>(config.radius, kMinLineReach))
    {
        for (const DrawItem& item : system.items()) {
            // Items turned away here cannot hide others either, as the rays see only m_surfaces.
            if (item.pickable && passes(config.itemFilter, item) && isNearPixel(item))
                (item.hasTriangles() ? m_surfaces : m_curves).push_back(&item);
        }
    }

    std::vector<Hit> visibleHits() const
    {
        std::vector<Hit> hits = castRay(m_pixel);
        // Unless the whole radius is asked for, the samples are a fallback for a pixel whose own
        // ray meets no surface. Curves do not count for this, as they are tested later.
        if (hits.empty() || m_config.reach == Reach::Radius) {
            for (const Point2& sample : samplesAround(m_pixel, m_config.radius)) {
                const std::vector<Hit> visible = castRay(sample);
                hits.insert(hits.end(), visible.begin(), visible.end());
            }
        }
        for (const DrawItem* item : m_curves) {
            if (const std::optional<Hit> hit = hitCurve(*item))
                hits.push_back(*hit);
        }
        // Hits that tie keep their order, with the pixel's own ray before the samples and surfaces
        // before curves.
        std::stable_sort(hits.begin(), hits.end());
        return hits;
    }

private:
    const hyGeom::Camera& cameraOf(const DrawItem& item) const
    {
        return item.space == Space::Screen ? m_screen : m_camera;
    }

    bool isNearPixel(const DrawItem& item) const
    {
        // A cheap test that spares distant items the exact ones. The reach is at least the radius,
        // so items that only a sample would meet are kept.
        return screenBounds(cameraOf(item), item.bounds()).contains(m_pixel, m_reach);
    }

    bool occludes(const Hit& hit) const { return passes(m_config.occluderFilter, *hit.item); }

    // The surfaces at the pixel, up to the first that hides the rest.
    std::vector<Hit> castRay(const Point2& pixel) const
    {
        std::vector<Hit> hits;
        for (const DrawItem* item : m_surfaces) {
            if (const std::optional<Hit> hit = hitSurface(*item, pixel))
                hits.push_back(*hit);
        }
        std::stable_sort(hits.begin(), hits.end());
        // Hits in front of the first occluder stay, as do those level with it. If depths 5, 10,
        // 10.00005 and 12 are found and the one at 5 does not occlude, only 12 goes. Without an
        // occluder the second search has an empty range, so `cover` is not dereferenced and
        // everything stays.
        const auto cover =
            std::find_if(hits.begin(), hits.end(), [&](const Hit& hit) { return occludes(hit); });
        hits.erase(std::find_if(cover, hits.end(),
                                [&](const Hit& hit) { return hit.isBehind(*cover, kSameDepth); }),
                   hits.end());
        return hits;
    }

    std::optional<Hit> hitSurface(const DrawItem& item, const Point2& pixel) const
    {
        const Line ray = cameraOf(item).getWorldSpaceRay(pixel);
        // The direction is not made unit again, so that a parameter stays a world distance.
        const ParamLine local = ParamLine(ray.origin, ray.direction) * item.placement().inverse();
        // A hit that is clipped away must not end the search, since the ray passes through the gap
        // to what lies behind. The parameter found in local space is valid on the world ray too:
        // at a scale of 2 the local ray covers 5 units where the world ray covers 10, and both say
        // 10.
        for (const hyGeom::RayHit& hit : item.mesh->rayCaster().allHits(local)) {
            if (isKept(item, ray.eval(hit.t)))
                return Hit{&item, layerOf(item), hit.t, ray.eval(hit.t)};
        }
        return {};
    }

    // Lines and points are too thin for rays: they are measured against the pixel on the screen.
    std::optional<Hit> hitCurve(const DrawItem& item) const
    {
        const hyGeom::Camera& camera = cameraOf(item);
        const Line ray = camera.getWorldSpaceRay(m_pixel);
        const AffineMatrix placement = item.placement();
        const std::vector<uint32_t>& indices = item.mesh->indices();
        const auto corner = [&](size_t i) {
            return item.mesh->vertices()->positions()[indices[i]] * placement;
        };

        // Lines take their indices in pairs. For other primitives both ends are the same corner,
        // so a point is handled as a segment without length.
        const size_t step = item.mesh->primitive() == Primitive::Lines ? 2 : 1;
        for (size_t i = 0; i < indices.size(); i += step) {
            const Point point = nearestToRay({corner(i), corner(i + step - 1)}, ray);
            // Turns the reach into a world distance at the point's depth: 3 pixels of 0.02 allow
            // 0.06.
            const double pixelSize = camera.pixelScaleForDepth(camera.screenDepthAtPoint(point));
            const Hit hit{&item, layerOf(item), projectParam(point, ray), point};
            // A negative depth lies behind the ray's origin. isHidden comes last because it casts
            // a ray at the surfaces again. The first segment that passes ends the search, so a
            // curve yields at most one hit.
            if (hit.depth >= 0 && distance(point, ray) <= m_reach * pixelSize &&
                isKept(item, point) && !isHidden(hit, pixelSize))
                return hit;
        }
        return {};
    }

    // A line that lies on a surface is not hidden by it.
    bool isHidden(const Hit& hit, double tolerance) const
    {
        Point2 pixel;
        if (!cameraOf(*hit.item).project(hit.point, pixel))
            return true;
        // The ray goes through the curve's point and not the picked pixel, which may be some
        // pixels away and show another surface. castRay keeps the foremost occluder, which is
        // enough to decide.
        const std::vector<Hit> covers = castRay(pixel);
        return std::any_of(covers.begin(), covers.end(), [&](const Hit& cover) {
            return occludes(cover) && hit.isBehind(cover, tolerance);
        });
    }

    static Point nearestToRay(const ParamLine& segment, const Line& ray)
    {
        // Seen along the ray, the ray is a single point, its origin on this plane. Projection
        // keeps proportions, so the nearest place on the flattened segment is valid on the real
        // one. For a ray along z from (0, 0, 0), the segment from (-1, 1, 5) to (3, 1, 9) is
        // nearest a quarter of the way along, at (0, 1, 6).
        const Plane across(ray.origin, ray.direction);
        const ParamLine seen(project(segment.origin, across), project(segment.end(), across));
        return segment.eval(seen.projectParamBounded(ray.origin));
    }

    const hyGeom::Camera& m_camera;
    hyGeom::Camera m_screen;
    Point2 m_pixel;
    // Borrowed like the camera, so both have to outlive the Picker.
    const HitTestConfig& m_config;
    double m_reach; // pixels
    ItemList m_surfaces, m_curves;
};

} // namespace

void visibilityTest(const DrawSystem& system, const hyGeom::Camera& camera, const Point2& pixel,
                    const HitTestConfig& config, std::vector<HitRecord>& hits)
{
    hits.clear();
    for (const Hit& hit : Picker(system, camera, pixel, config).visibleHits()) {
        const DrawItem& item = *hit.item;
        const HitRecord record{item.owner, item.drawID, item.subItem, item.label, hit.point};
        const auto isRepeat = [&](const HitRecord& other) { return isSameItem(record, other); };
        // Hits come front to back, so the record kept for an item holds its foremost point. A
        // maxHits of 0 leaves the list empty.
        if (int(hits.size()) < config.maxHits && std::none_of(hits.begin(), hits.end(), isRepeat))
            hits.push_back(record);
    }
}

bool equivalent(const std::vector<HitRecord>& a, const std::vector<HitRecord>& b)
{
    // Order and length count, but points do not: moving along one item leaves the lists
    // equivalent.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), isSameItem);
}

} // namespace zoGR
