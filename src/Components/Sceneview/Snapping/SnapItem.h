// Something that the cursor can snap to. It is taken within its snap distance and kept until the
// cursor leaves its tear distance. A draw system must be published.
#pragma once

#include "Render/DrawSystem.h"
#include "Sceneview/Snapping/SnapResult.h"

namespace zoDMG {

// The higher wins.
enum class SnapPriority { ModelingPlane = 0, CoordinateAxis = 1, Mesh = 2, ObjectCenter = 6 };

class SnapItem : public hy::ReferenceCount {
public:
    enum class DistanceType { Snap, Tear };

    explicit SnapItem(SnapPriority priority);

    SnapPriority priority() const { return m_priority; }
    // In pixels.
    int snapDistance() const { return m_snapDistance; }
    int tearDistance() const { return m_tearDistance; }
    void setSnapDistance(int distance) { m_snapDistance = distance; }
    void setTearDistance(int distance) { m_tearDistance = distance; }

    bool shouldSnap(const hyLinear::Point2& cursor)
    {
        return withinDistance(cursor, m_snapDistance, DistanceType::Snap);
    }
    bool shouldTear(const hyLinear::Point2& cursor)
    {
        return !withinDistance(cursor, m_tearDistance, DistanceType::Tear);
    }

    // May be null. Follows one of the two tests at the same cursor, and may rely on it.
    hy::Reference<SnapResult> snap(const hyLinear::Point2& cursor) const;
    void endSnap() { onEndSnap(); }

    // Shows that the item is on offer. What it emits goes when the item does.
    void draw(zoGR::DrawContext& context, const hyLinear::Point2& cursor)
    {
        onDraw(context, cursor);
    }
    zoGR::DrawData* drawData() const { return m_drawData.get(); }

    // What of the document the item stands for; an empty item if nothing.
    SelectionItem creator() const { return getCreator(); }

protected:
    virtual bool withinDistance(const hyLinear::Point2& cursor, int distance,
                                DistanceType type) = 0;
    virtual hy::Reference<SnapResult> onSnap(const hyLinear::Point2& cursor) const = 0;
    virtual void onEndSnap() {}
    virtual void onDraw(zoGR::DrawContext&, const hyLinear::Point2&) {}
    virtual SelectionItem getCreator() const { return {}; }

private:
    static constexpr int kDefaultDistance = 8; // pixels

    SnapPriority m_priority;
    int m_snapDistance = kDefaultDistance;
    int m_tearDistance = kDefaultDistance;
    std::unique_ptr<zoGR::DrawData> m_drawData;
};

using SnapItems = std::vector<hy::Reference<SnapItem>>;

} // namespace zoDMG
