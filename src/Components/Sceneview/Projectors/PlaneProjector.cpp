/*
 * Intersects the ray through a pixel with the stored plane. The supporting kind first refreshes
 * the plane's normal from the published modeling planes, then goes the same way.
 */
#include "Sceneview/Projectors/PlaneProjector.h"

#include "Keel/Linear/Queries.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Sceneview/Planes/ModelingPlanes.h"
#include "Transaction/LinearMembers.h"
#include "Transaction/Serializer.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

namespace {

// Needs published ModelingPlanes, both when a supporting projector is made and at each of its
// projections.
const hyLinear::Plane& modelingPlane()
{
    return zoSupport::ci().find<ModelingPlanes>()->getPlane();
}

} // namespace

void PlaneProjector::setPlane(const hyLinear::Plane& plane)
{
    txnWillChange();
    m_plane = plane;
}

hyLinear::Point PlaneProjector::doProject(const hyLinear::Point2& screen) const
{
    bool parallel = false;
    return intersect(getWorldSpaceRay(screen), m_plane, parallel);
}

void PlaneProjector::onTransact(zoTXN::Serializer& serializer)
{
    serializer.beginScope(this, nullptr);
    Projector::onTransact(serializer);
    serializer.member(m_plane);
    serializer.endScope(this);
}

hy::Reference<SupportingPlaneProjector> SupportingPlaneProjector::create()
{
    return new SupportingPlaneProjector(modelingPlane());
}

void SupportingPlaneProjector::updatePlane()
{
    // Since only the normal is replaced, a plane that update() has moved to a point still passes
    // through that point after the modeling plane has turned.
    setPlane({getPlane().origin, modelingPlane().normal});
}

hyLinear::Point SupportingPlaneProjector::doProject(const hyLinear::Point2& screen) const
{
    // Projectors are only ever made by create(), so none is really const.
    const_cast<SupportingPlaneProjector*>(this)->updatePlane();
    return PlaneProjector::doProject(screen);
}

} // namespace zoDMG
