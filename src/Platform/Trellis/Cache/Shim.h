// One entry of the cache: what all equal keys share. It goes when its last key goes.
#pragma once

#include "Trellis/Cache/KeyData.h"

#include <list>
#include <memory>
#include <optional>
#include <set>

namespace hyKRCache {

class Manager;
class Page;

enum class KeyType {
    Recreatable = 0,   // The resource may be discarded; the key data makes it again.
    Irreplaceable = 1, // The resource is paged, if it is serializable, or else kept.
};

class Shim : public hy::ReferenceCount {
public:
    ~Shim() override;

    KeyData* getKeyData() const { return m_data.get(); }
    Manager& getManager() const { return m_manager; }
    bool isInMemory() const { return m_recency.has_value(); }
    bool isPagedOut() const { return m_page != nullptr; }

private:
    friend class Manager;

    Shim(Manager& manager, hy::Reference<KeyData> data, uint64_t hash, KeyType type);

    Manager& m_manager;
    hy::Reference<KeyData> m_data;
    uint64_t m_hash;
    bool m_irreplaceable;
    bool m_serializable;
    int m_locks = 0;
    std::set<Shim*> m_dependents; // The entries that name this one as a sub-key.

    hy::Reference<Resource> m_resource;
    std::unique_ptr<Page> m_page;
    // While the resource is in memory: its place in the manager's list, and the bytes charged.
    std::optional<std::list<Shim*>::iterator> m_recency;
    uint64_t m_charged = 0;
};

} // namespace hyKRCache
