// Snapping to a line, such as an axis through the start of a drag. A dashed guide shows while the
// cursor approaches it.
#pragma once

#include "Sceneview/Overlays/DashedLine.h"
#include "Sceneview/Snapping/SnapItem.h"

namespace zoDMG {

class CoordinateAxisSnapItem : public SnapItem {
public:
    explicit CoordinateAxisSnapItem(const hyLinear::ParamLine& axis);
    CoordinateAxisSnapItem(const hyLinear::Point& origin, const hyLinear::Vector& direction)
        : CoordinateAxisSnapItem(hyLinear::ParamLine(origin, direction))
    {}

    // Back to the distances that the item started with.
    void initDistances();

    // Near the origin all axes meet, so none starts to snap there.
    bool inOriginDeadZone(const hyLinear::Line& ray) const;

    // How many pixels the ray passes from the axis, and the axis's point nearest to it. The largest
    // double when the two are parallel.
    static double project(const hyLinear::Line& ray, const hyLinear::Line& axis,
                          hyLinear::Point& nearest);
    static double project(const hyLinear::Line& ray, const hyLinear::Line& axis);

private:
    bool withinDistance(const hyLinear::Point2& cursor, int distance, DistanceType type) override;
    hy::Reference<SnapResult> onSnap(const hyLinear::Point2& cursor) const override;
    void onDraw(zoGR::DrawContext& context, const hyLinear::Point2& cursor) override;

    hyLinear::ParamLine m_axis;
    DashedLine m_guide;
};

// Its vector is the axis.
class CoordinateAxisSnapResult : public SnapResult {
public:
    CoordinateAxisSnapResult(const hyLinear::ParamLine& axis, double param);

    const hyLinear::ParamLine& axis() const { return m_axis; }
    double param() const { return m_param; }

private:
    hyLinear::ParamLine m_axis;
    double m_param;
};

} // namespace zoDMG
