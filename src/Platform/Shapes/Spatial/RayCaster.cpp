/*
 * Wraps an Embree scene that holds at most one triangle geometry, so the primitive id of a hit is
 * the index of the triangle. The constructor fills and commits the geometry, attaches it and then
 * commits the scene, which has to happen before a query. Both queries go through Scene::trace:
 * firstHit takes the hit that it returns, while allHits installs a filter that gathers the
 * candidates. Context and results are local to each query, so concurrent queries share only the
 * scene.
 */
#include "Shapes/Spatial/RayCaster.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

using namespace hyLinear;

namespace hyGeom {
namespace {

// Embree takes no ray beyond this size.
constexpr double kMaxCoordinate = 1e18;

// One device serves all casters. It is created at the first call; if that fails, the null stays in
// the static and each later call throws too.
RTCDevice sharedDevice()
{
    static const std::unique_ptr<RTCDeviceTy, decltype(&rtcReleaseDevice)> device(
        rtcNewDevice(nullptr), rtcReleaseDevice);
    if (!device)
        throw std::runtime_error("The ray tracing device could not be started");
    return device.get();
}

template <class T>
void fillBuffer(RTCGeometry geometry, RTCBufferType type, RTCFormat format,
                const std::vector<T>& elements)
{
    // The geometry owns this buffer, and sizeof(T) is its stride, so T must start with the three
    // values that the format names.
    void* buffer = rtcSetNewGeometryBuffer(geometry, type, 0, format, sizeof(T), elements.size());
    if (!buffer)
        throw std::bad_alloc();
    std::copy(elements.begin(), elements.end(), static_cast<T*>(buffer));
}

struct Query {
    RTCIntersectContext context; // First, so that the filter can find the query from it.
    std::vector<RayHit>* hits;
};

// Collects every candidate and rejects it, which makes the traversal go on to the ray's end.
void collectHit(const RTCFilterFunctionNArguments* arguments)
{
    const RTCHit hit = rtcGetHitFromHitN(arguments->hit, arguments->N, 0);
    // During the filter call tfar holds the candidate's distance, not the limit of the ray.
    const float t = RTCRayN_tfar(arguments->ray, arguments->N, 0);
    reinterpret_cast<Query*>(arguments->context)
        ->hits->push_back({int(hit.primID), t, hit.u, hit.v, Normal(hit.Ng_x, hit.Ng_y, hit.Ng_z)});
    arguments->valid[0] = 0;
}

} // namespace

struct RayCaster::Scene {
    RTCScene handle = rtcNewScene(sharedDevice());
    ~Scene() { rtcReleaseScene(handle); }

    std::optional<RayHit> trace(const ParamLine& line, double tMax,
                                RTCIntersectContext& context) const;
};

std::optional<RayHit> RayCaster::Scene::trace(const ParamLine& line, double tMax,
                                              RTCIntersectContext& context) const
{
    // A NaN fails these comparisons too, so such a ray counts as a miss.
    const bool isUsable = Vector(line.origin).length() < kMaxCoordinate &&
                          line.length() < kMaxCoordinate && line.length() > 0 && tMax >= 0;
    if (!isUsable)
        return std::nullopt;

    RTCRayHit query{};
    RTCRay& ray = query.ray;
    std::tie(ray.org_x, ray.org_y, ray.org_z) =
        std::tuple(line.origin.x, line.origin.y, line.origin.z);
    // The direction is not normalized, so t counts in multiples of it: with a direction of length
    // 2, a hit 6 units away has t = 3.
    std::tie(ray.dir_x, ray.dir_y, ray.dir_z) =
        std::tuple(line.direction.x, line.direction.y, line.direction.z);
    ray.tfar = float(std::min(tMax, kMaxCoordinate));
    ray.mask = ~0u;
    // Embree overwrites this only on a hit, so the preset value marks a miss.
    query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(handle, &context, &query);

    const RTCHit& hit = query.hit;
    if (hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return std::nullopt;
    return RayHit{int(hit.primID), ray.tfar, hit.u, hit.v, Normal(hit.Ng_x, hit.Ng_y, hit.Ng_z)};
}

RayCaster::RayCaster(const std::vector<MeshVertex>& vertices,
                     const std::vector<MeshTriangle>& triangles)
    : m_scene(std::make_unique<Scene>())
{
    // Without the context filter flag, Embree would ignore the filter that allHits sets.
    rtcSetSceneFlags(m_scene->handle,
                     RTC_SCENE_FLAG_ROBUST | RTC_SCENE_FLAG_CONTEXT_FILTER_FUNCTION);
    if (!triangles.empty()) {
        const std::unique_ptr<RTCGeometryTy, decltype(&rtcReleaseGeometry)> geometry(
            rtcNewGeometry(sharedDevice(), RTC_GEOMETRY_TYPE_TRIANGLE), rtcReleaseGeometry);
        fillBuffer(geometry.get(), RTC_BUFFER_TYPE_VERTEX, RTC_FORMAT_FLOAT3, vertices);
        fillBuffer(geometry.get(), RTC_BUFFER_TYPE_INDEX, RTC_FORMAT_UINT3, triangles);
        rtcCommitGeometry(geometry.get());
        // The scene takes its own reference, so the local one may be released.
        rtcAttachGeometry(m_scene->handle, geometry.get());
    }
    rtcCommitScene(m_scene->handle);
}

// Defined here, where Scene is a complete type, as unique_ptr needs in order to delete it.
RayCaster::~RayCaster() = default;

std::optional<RayHit> RayCaster::firstHit(const ParamLine& ray, double tMax) const
{
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    return m_scene->trace(ray, tMax, context);
}

std::vector<RayHit> RayCaster::allHits(const ParamLine& ray, double tMax) const
{
    std::vector<RayHit> hits;
    Query query{{}, &hits};
    rtcInitIntersectContext(&query.context);
    // Has to follow the initialization, which clears the filter.
    query.context.filter = collectHit;
    // The filter rejects every candidate, so the returned hit is empty and the results are in
    // hits.
    m_scene->trace(ray, tMax, query.context);
    // Candidates arrive in traversal order. The triangle index settles equal distances, which
    // makes the order repeatable.
    std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
        return std::tie(a.t, a.triangle) < std::tie(b.t, b.triangle);
    });
    return hits;
}

} // namespace hyGeom
