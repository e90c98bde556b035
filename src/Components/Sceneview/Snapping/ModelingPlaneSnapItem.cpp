/*
 * Snaps the cursor to a plane by intersecting its ray with it. The factory wraps the published
 * modeling plane in an item, whose onSnap passes the intersection point on to a result.
 */
#include "Sceneview/Snapping/ModelingPlaneSnapItem.h"

#include "Keel/Linear/Queries.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Sceneview/Planes/ModelingPlanes.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

namespace {

// The squared sine of the angle below which a ray counts as running along the plane.
constexpr double kGrazingTolerance = 1e-5;

} // namespace

bool ModelingPlaneSnapItem::computeIntersection(const hyLinear::Point2& cursor,
                                                hyLinear::Point& point) const
{
    bool parallel = false;
    // A squared sine of 1e-5 is an angle of about 0.18 degrees.
    point = intersect(getWorldSpaceRay(cursor), m_plane, parallel, kGrazingTolerance);
    return !parallel;
}

hy::Reference<SnapResult> ModelingPlaneSnapItem::onSnap(const hyLinear::Point2& cursor) const
{
    hyLinear::Point point;
    // The return value is not needed, since the point is finite in either case.
    computeIntersection(cursor, point);
    return hy::make<ModelingPlaneSnapResult>(m_plane, point);
}

void ModelingPlaneSnapItemFactory::getItems(hy::set<hy::Reference<SnapItem>>& items)
{
    items.insert(
        hy::make<ModelingPlaneSnapItem>(zoSupport::ci().find<ModelingPlanes>()->getPlane()));
}

ModelingPlaneSnapResult::ModelingPlaneSnapResult(const hyLinear::Plane& plane,
                                                 const hyLinear::Point& point)
{
    setPosition(point);
    // The plane is rebuilt through the snapped point, keeping only the normal of the original.
    setFrame(hyLinear::ParamPlane(hyLinear::Plane(point, plane.normal)));
}

} // namespace zoDMG
