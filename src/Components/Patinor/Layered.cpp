#include "Patinor/Layered.h"

#include <algorithm>
#include <functional>

namespace zoMAT {

void Layered::addLayer(const hy::Reference<const Material>& layer)
{
    m_layers.push_back(layer);
    emitModified();
}

void Layered::removeLayer(const hy::Reference<const Material>& layer)
{
    const auto found = std::find(m_layers.begin(), m_layers.end(), layer);
    if (found != m_layers.end())
        m_layers.erase(found);
    emitModified();
}

void Layered::clear()
{
    m_layers.clear();
    emitModified();
}

int Layered::doCompare(const Material& other) const
{
    const Layers& theirs = static_cast<const Layered&>(other).m_layers;
    if (m_layers.size() != theirs.size())
        return m_layers.size() < theirs.size() ? -1 : 1;
    const auto [mine, their] = std::mismatch(m_layers.begin(), m_layers.end(), theirs.begin());
    if (mine == m_layers.end())
        return 0;
    return std::less<const Material*>()(mine->get(), their->get()) ? -1 : 1;
}

} // namespace zoMAT
