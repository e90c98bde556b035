// Snapping to single points, such as the centre of an object.
#pragma once

#include "Sceneview/Overlays/ImageAffordance.h"
#include "Sceneview/Snapping/SnapItem.h"

namespace zoDMG {

class PointSnapItem : public SnapItem {
public:
    explicit PointSnapItem(SnapPriority priority, const hyLinear::Point& position = {})
        : SnapItem(priority), m_position(position)
    {}

    const hyLinear::Point& position() const { return m_position; }
    void setPosition(const hyLinear::Point& position) { m_position = position; }

protected:
    bool withinDistance(const hyLinear::Point2& cursor, int distance, DistanceType) override;

private:
    hyLinear::Point m_position;
};

// The middle of the box that the object had when the item was made.
class ObjectCenterSnapItem : public PointSnapItem {
public:
    // The object needs a bounding box.
    explicit ObjectCenterSnapItem(zoDMD::Object* object);

    zoDMD::Object* object() const { return m_object; }

private:
    hy::Reference<SnapResult> onSnap(const hyLinear::Point2& cursor) const override;
    void onDraw(zoGR::DrawContext& context, const hyLinear::Point2& cursor) override;
    SelectionItem getCreator() const override { return SelectionItem(m_object); }

    zoDMD::Object* m_object;
    ImageAtPoint m_marker{"DMG/CenterSnapCandidate", AffordanceAlignment::Center};
};

class FreePointSnapResult : public SnapResult {
public:
    explicit FreePointSnapResult(const hyLinear::Point& point) { setPosition(point); }

    // Null for a result of another kind.
    static hy::Reference<FreePointSnapResult>
    asFreePointSnapResult(const hy::Reference<SnapResult>& result)
    {
        return hy::dynamicCast<FreePointSnapResult>(result);
    }
};

} // namespace zoDMG
