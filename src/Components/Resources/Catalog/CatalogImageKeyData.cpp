#include "Resources/Catalog/CatalogImageKeyData.h"

#include "Keel/Hash.h"
#include "Resources/Catalog/Catalog.h"
#include "Resources/ImageIO.h"
#include "Trellis/Services/CallInfo.h"

namespace zoRES {

int CatalogImageKeyData::onCompare(const KeyData* other) const
{
    const auto& that = *static_cast<const CatalogImageKeyData*>(other);
    const int byCatalog = hyKRCache::compareValues(m_catalog, that.m_catalog);
    return byCatalog != 0 ? byCatalog : hyKRCache::compareValues(m_index, that.m_index);
}

uint64_t CatalogImageKeyData::onHash() const
{
    return hy::Hasher().addAddress(m_catalog).add(static_cast<uint64_t>(m_index)).getHash();
}

hy::Reference<hyKRCache::Resource> CatalogImageKeyData::onCreateResource()
{
    std::vector<unsigned char> bytes;
    m_catalog->loadPNGData(m_index, bytes);
    hy::Reference<hyImage::Image> image;
    if (auto* io = zoSupport::ci().find<ImageIO>(); io && !bytes.empty())
        image = io->readPNGData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return hy::make<ImageResource>(std::move(image), false);
}

} // namespace zoRES
