// Makes snap items: for an object under the cursor, or for a tool that carries the factory.
#pragma once

#include "Keel/Containers.h"
#include "Sceneview/Snapping/SnapItem.h"

namespace zoDMG {

class SnapItemFactory : public hy::ReferenceCount {
public:
    // Adds to what the set holds.
    virtual void getItems(hy::set<hy::Reference<SnapItem>>& items) = 0;
};

// Hands out the same items every time.
class FixedSnapItemFactory : public SnapItemFactory {
public:
    explicit FixedSnapItemFactory(hy::Reference<SnapItem> item) : m_items{std::move(item)} {}
    explicit FixedSnapItemFactory(hy::set<hy::Reference<SnapItem>> items)
        : m_items(std::move(items))
    {}

    void getItems(hy::set<hy::Reference<SnapItem>>& items) override
    {
        items.insert(m_items.begin(), m_items.end());
    }

private:
    std::set<hy::Reference<SnapItem>> m_items;
};

} // namespace zoDMG
