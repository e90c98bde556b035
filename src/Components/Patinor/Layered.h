// Materials stacked on one surface, the first at the bottom.
#pragma once

#include "Patinor/Material.h"

#include <list>

namespace zoMAT {

class Layered : public Material {
public:
    using Layers = std::list<hy::Reference<const Material>>;

    const Layers& layers() const { return m_layers; }
    size_t size() const { return m_layers.size(); }

    void addLayer(const hy::Reference<const Material>& layer);
    // Removes the entry that holds this very material.
    void removeLayer(const hy::Reference<const Material>& layer);
    void clear();

protected:
    // Fewer layers first; then by the addresses of the first layers that differ.
    int doCompare(const Material& other) const override;

private:
    Layers m_layers;
};

} // namespace zoMAT
