#include "Resources/Images/FilenameImageKeyData.h"

#include "Keel/Hash.h"
#include "Resources/Loader.h"
#include "Trellis/Services/CallInfo.h"

namespace zoRES {

int FilenameImageKeyData::onCompare(const KeyData* other) const
{
    return hyKRCache::compareValues(m_path,
                                    static_cast<const FilenameImageKeyData*>(other)->m_path);
}

uint64_t FilenameImageKeyData::onHash() const
{
    const std::string path = hyString::asUTF8(m_path);
    return hy::Hasher()
        .add(getTypeHash())
        .add(hy::hashfunction(path.data(), path.size()))
        .getHash();
}

hy::Reference<hyKRCache::Resource> FilenameImageKeyData::onCreateResource()
{
    const auto* loader = zoSupport::ci().find<Loader>();
    return hy::make<ImageResource>(loader ? loader->loadImageWithFilename(m_path) : nullptr, false);
}

} // namespace zoRES
