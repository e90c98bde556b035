// The image key of a PNG file in a catalog.
#pragma once

#include "Resources/Images/ImageKey.h"

namespace zoRES {

class Catalog;

class CatalogImageKeyData : public ImageKeyData {
public:
    CatalogImageKeyData(Catalog* catalog, int index) : m_catalog(catalog), m_index(index) {}

    int onCompare(const KeyData* other) const override;
    uint64_t onHash() const override;
    hy::Reference<hyKRCache::Resource> onCreateResource() override;

private:
    Catalog* m_catalog; // Not counted: the catalog holds its keys.
    int m_index;
};

} // namespace zoRES
