/*
 * Snaps the cursor to an axis and draws the aids for it. The tests take the cursor's ray, find the
 * axis point nearest to it and measure the gap between them in pixels. withinDistance compares
 * that gap with a limit, onSnap turns the nearest point into a result with a draw of its own, and
 * onDraw shows a guide in the band just outside snapping reach. Close to the axis's origin neither
 * a new snap nor the guide appears.
 */
#include "Sceneview/Snapping/CoordinateAxisSnapItem.h"

#include "Keel/Linear/Queries.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Sceneview/Snapping/ImageSnapResultDraw.h"

namespace zoDMG {

using hyLinear::Line;
using hyLinear::Point;

namespace {

// All in pixels.
constexpr int kSnapDistance = 15;
constexpr int kGuideDistance = 30;
constexpr int kTearDistance = 45;
constexpr int kDeadZoneRadius = 65;
constexpr double kOutOfReach = std::numeric_limits<double>::max();

// `ifUnseen` is for a point behind the eye.
double pixelsFromRay(const Point& point, const Line& ray, double ifUnseen)
{
    // Stays as the answer when pixelDistance cannot measure the point.
    double pixels = ifUnseen;
    documentCamera().pixelDistance(point, project(point, ray), pixels);
    return pixels;
}

void drawGuide(DashedLine& guide, const Point& point, const hyLinear::Vector& direction,
               zoGR::Draw& draw)
{
    guide.lockPatternOrigin(point);
    guide.setLine({point, hyLinear::Normal(direction)});
    guide.draw(draw);
}

// Draws a dashed line through the snapped position besides the image. The line's direction comes
// from the result's vector, which CoordinateAxisSnapResult sets when it is made.
class CoordinateAxisSnapResultDraw : public ImageSnapResultDraw {
public:
    explicit CoordinateAxisSnapResultDraw(const hy::Reference<SnapResult>& result)
        : ImageSnapResultDraw(result, "DMG/AxisSnapResult")
    {}

private:
    void onDrawPosition(zoGR::Draw& draw) const override
    {
        drawGuide(*m_guide, result()->getPosition(), result()->getVector().direction, draw);
        ImageSnapResultDraw::onDrawPosition(draw);
    }

    // Held by reference, so that the const draw method can still move the line.
    hy::Reference<DashedLine> m_guide = hy::make<DashedLine>();
};

} // namespace

CoordinateAxisSnapItem::CoordinateAxisSnapItem(const hyLinear::ParamLine& axis)
    : SnapItem(SnapPriority::CoordinateAxis), m_axis(axis)
{
    initDistances();
}

void CoordinateAxisSnapItem::initDistances()
{
    setSnapDistance(kSnapDistance);
    setTearDistance(kTearDistance);
}

bool CoordinateAxisSnapItem::inOriginDeadZone(const Line& ray) const
{
    // An origin behind the eye measures 0 pixels and so counts as inside the zone.
    return pixelsFromRay(m_axis.origin, ray, 0) < kDeadZoneRadius;
}

double CoordinateAxisSnapItem::project(const Line& ray, const Line& axis, Point& nearest)
{
    bool parallel = false;
    nearest = intersect(ray, axis, parallel);
    // The largest double fails the `< distance` test, so a parallel axis is out of reach.
    return parallel ? kOutOfReach : pixelsFromRay(nearest, ray, kOutOfReach);
}

double CoordinateAxisSnapItem::project(const Line& ray, const Line& axis)
{
    Point nearest;
    return project(ray, axis, nearest);
}

bool CoordinateAxisSnapItem::withinDistance(const hyLinear::Point2& cursor, int distance,
                                            DistanceType type)
{
    const Line ray = getWorldSpaceRay(cursor);
    // Other distance types skip the zone and go by the distance to the axis alone.
    if (type == DistanceType::Snap && inOriginDeadZone(ray))
        return false;
    return project(ray, Line(m_axis)) < distance;
}

hy::Reference<SnapResult> CoordinateAxisSnapItem::onSnap(const hyLinear::Point2& cursor) const
{
    Point nearest;
    project(getWorldSpaceRay(cursor), Line(m_axis), nearest);
    const auto result = hy::make<CoordinateAxisSnapResult>(m_axis, m_axis.projectParam(nearest));
    result->setDraw(std::make_unique<CoordinateAxisSnapResultDraw>(result));
    return result;
}

void CoordinateAxisSnapItem::onDraw(zoGR::DrawContext& context, const hyLinear::Point2& cursor)
{
    const Line ray = getWorldSpaceRay(cursor);
    Point nearest;
    const double distance = project(ray, Line(m_axis), nearest);
    // With limits of 15 and 30 pixels, the guide shows at 20 but not at 10, where the item can
    // snap, nor at 30.
    if (inOriginDeadZone(ray) || distance < kSnapDistance || distance >= kGuideDistance) {
        drawData()->clear();
        return;
    }
    zoGR::Draw draw(context, static_cast<SnapItem*>(this));
    draw.setDebugString("CoordinateAxisSnapItem");
    drawGuide(m_guide, nearest, m_axis.direction, draw);
}

CoordinateAxisSnapResult::CoordinateAxisSnapResult(const hyLinear::ParamLine& axis, double param)
    : m_axis(axis), m_param(param)
{
    setPosition(axis.eval(param));
    setVector(axis);
}

} // namespace zoDMG
