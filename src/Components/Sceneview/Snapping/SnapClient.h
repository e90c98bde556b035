// One user of snapping, typically a tool: beginSnap(), snap() on every move of the cursor,
// endSnap(). It is known to the published snap manager while it lives.
#pragma once

#include "Render/Picking/VisibilityTest.h"
#include "Sceneview/Snapping/SnapItemFactory.h"

namespace zoDMG {

class SnapFilter : public hy::ReferenceCount {
public:
    // False keeps the candidate from being taken.
    virtual bool filter(SnapItem* candidate) const = 0;
};

class SnapClient : public hy::ReferenceCount {
public:
    // The configuration decides which objects under the cursor offer their items.
    explicit SnapClient(const zoGR::HitTestConfig& config);
    SnapClient(const SnapClient&) = delete;
    SnapClient& operator=(const SnapClient&) = delete;
    ~SnapClient() override;

    void beginSnap() { m_snapping = true; }
    // Null when there is nothing to snap to.
    hy::Reference<SnapResult> snap(const hyLinear::Point2& cursor);
    void endSnap();

    bool isSnapping() const { return m_snapping; }
    // The item of the last snap, or null.
    const hy::Reference<SnapItem>& getSnapItem() const { return m_snapItem; }

    // A null filter passes everything.
    void pushFilter(hy::Reference<SnapFilter> filter) { m_filters.push_back(std::move(filter)); }
    void popFilter();
    const hy::vector<hy::Reference<SnapFilter>>& filters() const { return m_filters; }

    void addFactory(hy::Reference<SnapItemFactory> factory)
    {
        m_factories.push_back(std::move(factory));
    }
    void removeFactory(const hy::Reference<SnapItemFactory>& factory);
    const hy::list<hy::Reference<SnapItemFactory>>& factories() const { return m_factories; }

private:
    std::vector<hy::Reference<SnapFilter>> m_filters;
    std::list<hy::Reference<SnapItemFactory>> m_factories;
    hy::Reference<SnapItem> m_snapItem;
    bool m_snapping = false;
};

} // namespace zoDMG
