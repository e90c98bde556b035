/*
 * Settles an entry's paging rules at birth and unlinks it at death.
 */
#include "Trellis/Cache/Shim.h"

#include "Trellis/Cache/Manager.h"
#include "Trellis/Cache/PageStore.h"

namespace hyKRCache {

Shim::Shim(Manager& manager, hy::Reference<KeyData> data, uint64_t hash, KeyType type)
    : m_manager(manager), m_data(std::move(data)), m_hash(hash),
      m_irreplaceable(type == KeyType::Irreplaceable || m_data->isResidential()),
      m_serializable(m_data->isResidential())
{}

Shim::~Shim()
{
    // forget() reads m_data and m_hash, which still live during the destructor's body.
    m_manager.forget(*this);
    m_data->onKeyRemoved();
}

} // namespace hyKRCache
