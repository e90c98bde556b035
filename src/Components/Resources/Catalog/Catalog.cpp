#include "Resources/Catalog/Catalog.h"

#include "Resources/Catalog/CatalogImageKeyData.h"
#include "Resources/ImageIO.h"
#include "Trellis/Services/CallInfo.h"

namespace zoRES {

namespace {

// "" for 1, "-2.0" for 2, "-1.5" for 1.5.
std::string scaleSuffix(double scale)
{
    if (scale == 1)
        return {};
    const std::string suffix = hyString::format("-%g", scale);
    return suffix.find('.') == std::string::npos ? suffix + ".0" : suffix;
}

} // namespace

Catalog::Catalog(std::string fileName) : m_fileName(std::move(fileName))
{
    reload();
}

void Catalog::reload()
{
    deleteContents();
    auto* io = zoSupport::ci().find<ImageIO>();
    const auto found = io ? io->getResourceCatalogFile(m_fileName) : nullptr;
    m_file = found ? found : hy::make<CatalogFile>(hyOS::Filename(), 0);
    m_index = CatalogIndex::read(*m_file);
}

void Catalog::deleteContents()
{
    m_index = {};
    for (const ImageKey& key : m_keys)
        hyKRCache::getKeyResourceManager().removeResource(key.getShim());
}

hy::Reference<CatalogEntry> Catalog::findEntry(const std::string& path) const
{
    const auto found = entries().find(path);
    return found == entries().end() ? nullptr : found->second;
}

ImageKey Catalog::findBitmap(const std::string& name, double scale)
{
    const auto entry = findEntry(m_bitmapDirName + scaleSuffix(scale) + "/" + name);
    if (!entry)
        return {};
    return *m_keys.insert(hyKRCache::Key<CatalogImageKeyData>::create(this, entry->index())).first;
}

void Catalog::loadPNGData(int index, std::vector<unsigned char>& bytes)
{
    const auto entry = entryAt(index);
    bytes.resize(entry ? entry->size() : 0);
    if (openStream(entry).readExactly(bytes.data(), bytes.size()))
        bytes.clear();
    closeStream();
}

hyOS::IOStream& Catalog::openStream(int index)
{
    return openStream(entryAt(index));
}

hyOS::IOStream& Catalog::openStream(const hy::Reference<CatalogEntry>& entry)
{
    closeStream();
    if (entry && entry == entryAt(entry->index())) {
        const auto start = static_cast<int64_t>(entry->offset());
        m_file->open(start, start + static_cast<int64_t>(entry->size()));
    }
    return *m_file;
}

hy::Reference<CatalogEntry> Catalog::entryAt(int index) const
{
    const auto position = static_cast<size_t>(index);
    return position < m_index.byIndex.size() ? m_index.byIndex[position] : nullptr;
}

} // namespace zoRES
