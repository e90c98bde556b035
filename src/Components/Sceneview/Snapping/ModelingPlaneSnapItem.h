// Snapping to a plane: the last resort, which is always in reach and never tears.
#pragma once

#include "Sceneview/Snapping/SnapItemFactory.h"

namespace zoDMG {

class ModelingPlaneSnapItem : public SnapItem {
public:
    explicit ModelingPlaneSnapItem(const hyLinear::Plane& plane)
        : SnapItem(SnapPriority::ModelingPlane), m_plane(plane)
    {}

    // False when the cursor's ray runs along the plane; the point is finite even then.
    bool computeIntersection(const hyLinear::Point2& cursor, hyLinear::Point& point) const;

private:
    bool withinDistance(const hyLinear::Point2&, int, DistanceType) override { return true; }
    hy::Reference<SnapResult> onSnap(const hyLinear::Point2& cursor) const override;

    hyLinear::Plane m_plane;
};

// Offers the published modeling plane, as it is at each snap.
class ModelingPlaneSnapItemFactory : public SnapItemFactory {
public:
    void getItems(hy::set<hy::Reference<SnapItem>>& items) override;
};

class ModelingPlaneSnapResult : public SnapResult {
public:
    ModelingPlaneSnapResult(const hyLinear::Plane& plane, const hyLinear::Point& point);

    // Null for a result of another kind.
    static hy::Reference<ModelingPlaneSnapResult>
    asModelingPlaneSnapResult(const hy::Reference<SnapResult>& result)
    {
        return hy::dynamicCast<ModelingPlaneSnapResult>(result);
    }
};

} // namespace zoDMG
