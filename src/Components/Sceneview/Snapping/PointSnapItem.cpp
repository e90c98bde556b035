/*
 * Measures the cursor against one point projected to the screen, and offers the centre of an
 * object's box as such a point, with a marker while on offer and a free point as the result.
 */
#include "Sceneview/Snapping/PointSnapItem.h"

#include "Scene/Attributes/BoundingBox.h"
#include "Scene/Object.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Sceneview/Snapping/ImageSnapResultDraw.h"

namespace zoDMG {

bool PointSnapItem::withinDistance(const hyLinear::Point2& cursor, int distance, DistanceType)
{
    hyLinear::Point2 pixel;
    // A point that fails to project never snaps, and tears if it is active. The limit is
    // exclusive: with the default of 8, a point 8 pixels away is out.
    return documentCamera().project(m_position, pixel) &&
           hyLinear::distance(cursor, pixel) < distance;
}

ObjectCenterSnapItem::ObjectCenterSnapItem(zoDMD::Object* object)
    : PointSnapItem(SnapPriority::ObjectCenter,
                    object->find<zoDMD::BoundingBox>()->getWorldSpace().mid()),
      m_object(object)
{}

hy::Reference<SnapResult> ObjectCenterSnapItem::onSnap(const hyLinear::Point2&) const
{
    return markedWith("DMG/CenterSnapResult", hy::make<FreePointSnapResult>(position()));
}

void ObjectCenterSnapItem::onDraw(zoGR::DrawContext& context, const hyLinear::Point2&)
{
    zoGR::Draw draw(context, static_cast<SnapItem*>(this));
    m_marker.setWorldPosition(position());
    m_marker.draw(draw);
}

} // namespace zoDMG
