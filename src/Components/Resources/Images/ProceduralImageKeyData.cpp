#include "Resources/Images/ProceduralImageKeyData.h"

namespace zoRES {

bool ProceduralImageKeyData::hasPredeterminedSize() const
{
    return m_generator->hasPredeterminedSize(m_inputs);
}

uint64_t ProceduralImageKeyData::getPredeterminedSize() const
{
    return m_generator->getPredeterminedSize(m_inputs);
}

void ProceduralImageKeyData::onVisitSubKeys(hyKRCache::KeyVisitor& visitor) const
{
    for (const ImageKey& input : m_inputs) {
        if (input)
            visitor.visit(*input.getShim());
    }
}

int ProceduralImageKeyData::onCompare(const KeyData* other) const
{
    const auto& that = *static_cast<const ProceduralImageKeyData*>(other);
    int order = hyKRCache::compareValues(m_inputs.size(), that.m_inputs.size());
    for (size_t i = 0; order == 0 && i < m_inputs.size(); ++i)
        order = m_inputs[i].compare(that.m_inputs[i]);
    return order != 0 ? order : m_generator->compare(that.m_generator.get());
}

uint64_t ProceduralImageKeyData::onHash() const
{
    hy::Hasher hasher;
    hasher.add(getTypeHash());
    for (const ImageKey& input : m_inputs)
        hasher.add(input.hash());
    return hasher.add(m_generator->hash()).getHash();
}

hy::Reference<hyKRCache::Resource> ProceduralImageKeyData::onCreateResource()
{
    return hy::make<ImageResource>((*m_generator)(m_inputs), false);
}

} // namespace zoRES
