// Sorts a draw system's items into worlds, which the passes of the graph render. An item is in
// every world whose filter admits it.
#pragma once

#include "Render/Graph/Graph.h"
#include "Render/Items/ItemStore.h"
#include "Shapes/Boxes.h"

namespace zoGR {

class DrawSystem;

class ListWorld : public Node {
public:
    ListWorld(hy::Reference<const ItemStore> store, ItemFilter filter)
        : m_store(std::move(store)), m_filter(std::move(filter))
    {}

    // Its drawable items, in the order of their emission.
    ItemList items() const;
    hyGeom::BoundingBox getBoundingBox(const ItemFilter& exclude = {}) const;

private:
    hy::Reference<const ItemStore> m_store;
    ItemFilter m_filter;
};

// Its worlds are nodes of the system's graph for as long as it lives.
class Database : public hy::ReferenceCount {
public:
    using BoundsFunction = std::function<void(hyGeom::BoundingBox&)>;

    explicit Database(DrawSystem& system) : m_system(system) {}
    ~Database() override;

    // Returns the world's index.
    int addWorld(std::string name, ItemFilter filter);
    ListWorld& getWorldNode(int index) const { return *m_worlds.at(index); }

    // What the camera's controls should frame; not valid while there is nothing.
    hyGeom::BoundingBox getCameraControlsBBox() const;
    void setCameraControlsBBox(BoundsFunction function) { m_cameraBounds = std::move(function); }

private:
    DrawSystem& m_system;
    std::vector<ListWorld*> m_worlds;
    BoundsFunction m_cameraBounds;
};

} // namespace zoGR
