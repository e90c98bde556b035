// The key/resource cache: makes resources on demand, shares them between equal keys and keeps their
// total under a memory budget by evicting the least recently used. An evicted resource is paged out
// if it is serializable and discarded if it can be made again. One that is locked or held stays,
// even over the budget.
//
// The cache, its keys and its resources belong to the user-interface thread.
#pragma once

#include "Trellis/Cache/Shim.h"

#include <unordered_map>

namespace hyKRCache {

class PageStore;

class Manager {
public:
    static constexpr uint64_t kDefaultBudget = uint64_t{1} << 30; // bytes

    // Must outlive its entries.
    Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    ~Manager();

    // The one entry of all key data that compare equal. The data and type that made it stay.
    hy::Reference<Shim> getShim(hy::Reference<KeyData> data, KeyType type);

    // Creates the resource or pages it in. If a page cannot be read the resource is returned
    // without its contents, and the entry still tells isPagedOut().
    hy::Reference<Resource> accessResource(const hy::Reference<Shim>& shim);
    // Locks nest. They keep the resource in memory but do not bring it there.
    void lockResource(const hy::Reference<Shim>& shim);
    void unlockResource(const hy::Reference<Shim>& shim);
    // Drops a resource that is out of date, and those that were made from it.
    void removeResource(const hy::Reference<Shim>& shim);
    void setSerializable(const hy::Reference<Shim>& shim);

    // Memory held outside the cache that counts against its budget.
    void allocatingExternalResource(uint64_t size);
    void deletedExternalResource(uint64_t size) noexcept;

    uint64_t getMemoryUsed() const { return m_cachedBytes + m_externalBytes; }
    void setMemoryBudget(uint64_t bytes);
    // For the pages written from now on. At first it is a temporary file.
    void setPageStore(std::shared_ptr<PageStore> store);

private:
    friend class Shim;

    void create(Shim& shim);
    void pageIn(Shim& shim);
    void charge(Shim& shim);
    void discharge(Shim& shim);
    void forget(Shim& shim);

    void makeRoom(uint64_t bytes);
    void evict(Shim& shim);
    bool pageOut(Shim& shim);

    std::unordered_multimap<uint64_t, Shim*> m_entries; // By the hash of their key data.
    std::list<Shim*> m_inMemory;                        // The least recently used first.
    std::shared_ptr<PageStore> m_pageStore;
    uint64_t m_budget = kDefaultBudget;
    uint64_t m_cachedBytes = 0;
    uint64_t m_externalBytes = 0;
};

// The process-wide cache. The host also publishes it in the service registry.
Manager& getKeyResourceManager();

// Keeps an entry's resource in memory for a scope.
class ResourceLock {
public:
    explicit ResourceLock(hy::Reference<Shim> shim);
    ResourceLock(const ResourceLock&) = delete;
    ResourceLock& operator=(const ResourceLock&) = delete;
    ~ResourceLock();

private:
    hy::Reference<Shim> m_shim;
};

} // namespace hyKRCache
