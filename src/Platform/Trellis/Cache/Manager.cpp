/*
 * Finds or makes the one entry of equal keys, fills it on access and evicts from the front of a
 * recency list when memory runs short. An access that finds nothing in memory goes through
 * create() or pageIn() to charge(), which lists the entry and counts its bytes; discharge() undoes
 * both. The table and the list hold plain pointers, so a dying entry takes itself out through
 * forget().
 */
#include "Trellis/Cache/Manager.h"

#include "Trellis/Cache/PageStore.h"

#include <algorithm>
#include <vector>

namespace hyKRCache {

namespace {

std::vector<Shim*> subKeysOf(const KeyData& data)
{
    struct Collector : KeyVisitor {
        void visit(Shim& subKey) override { subKeys.push_back(&subKey); }
        std::vector<Shim*> subKeys;
    } collector;
    data.onVisitSubKeys(collector);
    return std::move(collector.subKeys);
}

} // namespace

Manager::Manager() : m_pageStore(createTemporaryFileStore()) {}

Manager::~Manager() = default;

hy::Reference<Shim> Manager::getShim(hy::Reference<KeyData> data, KeyType type)
{
    const uint64_t hash = data->hash();
    // Different key data can share a hash, so compare() decides within the range.
    for (auto [entry, end] = m_entries.equal_range(hash); entry != end; ++entry) {
        if (entry->second->m_data->compare(data.get()) == 0)
            return hy::Reference<Shim>(entry->second);
    }

    hy::Reference<Shim> shim(new Shim(*this, std::move(data), hash, type));
    m_entries.emplace(hash, shim.get());
    for (Shim* subKey : subKeysOf(*shim->m_data))
        subKey->m_dependents.insert(shim.get());
    return shim;
}

hy::Reference<Resource> Manager::accessResource(const hy::Reference<Shim>& shim)
{
    if (shim->isInMemory()) {
        m_inMemory.splice(m_inMemory.end(), m_inMemory, *shim->m_recency);
        return shim->m_resource;
    }

    // Keeps the entry from being evicted while room is made for it. The result is copied before
    // the lock ends, so the makeRoom(0) of the unlock sees a second reference and leaves the
    // resource alone.
    const ResourceLock lock(shim);
    if (shim->isPagedOut())
        pageIn(*shim);
    else
        create(*shim);
    return shim->m_resource;
}

void Manager::lockResource(const hy::Reference<Shim>& shim)
{
    ++shim->m_locks;
}

void Manager::unlockResource(const hy::Reference<Shim>& shim)
{
    // An unlock without a lock is ignored. The last one catches up on evictions that the lock held
    // back.
    if (shim->m_locks > 0 && --shim->m_locks == 0)
        makeRoom(0);
}

void Manager::removeResource(const hy::Reference<Shim>& shim)
{
    // Held before anything is dropped: a dying resource may release the last key of any entry.
    std::vector<hy::Reference<Shim>> outdated;
    // An irreplaceable dependent keeps its resource, and the removal does not spread through it.
    for (Shim* dependent : shim->m_dependents) {
        if (!dependent->m_irreplaceable)
            outdated.emplace_back(dependent);
    }

    discharge(*shim);
    shim->m_page.reset();
    // The entry is emptied before the resource can die, which happens when this function returns.
    const auto removed = std::exchange(shim->m_resource, nullptr);
    shim->m_data->onResourceCleared();
    for (const auto& dependent : outdated)
        removeResource(dependent);
}

void Manager::setSerializable(const hy::Reference<Shim>& shim)
{
    shim->m_serializable = true;
}

void Manager::allocatingExternalResource(uint64_t size)
{
    makeRoom(size);
    m_externalBytes += size;
}

void Manager::deletedExternalResource(uint64_t size) noexcept
{
    // Stops at zero, since the unsigned count would wrap.
    m_externalBytes -= std::min(size, m_externalBytes);
}

void Manager::setMemoryBudget(uint64_t bytes)
{
    m_budget = bytes;
    makeRoom(0);
}

void Manager::setPageStore(std::shared_ptr<PageStore> store)
{
    m_pageStore = std::move(store);
}

void Manager::create(Shim& shim)
{
    KeyData& data = *shim.m_data;
    if (data.hasPredeterminedSize())
        makeRoom(data.getPredeterminedSize());
    // May come back into the cache for other keys. After null the entry stays empty, and the next
    // access tries again.
    auto resource = data.onCreateResource();
    if (!resource)
        return;
    data.onInitializeResource(*resource);
    shim.m_resource = std::move(resource);
    charge(shim);
}

void Manager::pageIn(Shim& shim)
{
    // A paged-out entry still has its resource object; only the contents are in the page.
    makeRoom(shim.m_page->capacity());
    shim.m_page->rewind();
    if (!shim.m_resource->onDeserialize(*shim.m_page))
        return;
    shim.m_page.reset();
    charge(shim);
}

void Manager::charge(Shim& shim)
{
    // The size is noted because onGetSize() may answer differently later, and discharge() must
    // subtract exactly what was added.
    shim.m_charged = shim.m_resource->onGetSize();
    m_cachedBytes += shim.m_charged;
    shim.m_recency = m_inMemory.insert(m_inMemory.end(), &shim);
}

void Manager::discharge(Shim& shim)
{
    if (!shim.isInMemory())
        return;
    m_cachedBytes -= shim.m_charged;
    m_inMemory.erase(*shim.m_recency);
    shim.m_recency.reset();
}

void Manager::forget(Shim& shim)
{
    discharge(shim);
    // onVisitSubKeys() must name the same entries as it did in getShim(), or a pointer to this
    // dead entry stays behind in a sub-key.
    for (Shim* subKey : subKeysOf(*shim.m_data))
        subKey->m_dependents.erase(&shim);
    const auto [first, end] = m_entries.equal_range(shim.m_hash);
    const auto entry = std::find_if(first, end, [&](const auto& e) { return e.second == &shim; });
    if (entry != end)
        m_entries.erase(entry);
}

// Evicting one entry can end others, so no position in the list is kept: each round takes the
// oldest and sends it to the back, where an entry that must stay, being in use, belongs anyway.
void Manager::makeRoom(uint64_t bytes)
{
    // With a budget of 100, a request for 30 leaves 70 allowed; one for 150 leaves 0 instead of
    // wrapping.
    const uint64_t allowed = m_budget - std::min(bytes, m_budget);
    // Bounded by the length at the start, so that entries which must stay do not keep the loop
    // going for ever.
    for (size_t rounds = m_inMemory.size(); rounds > 0; --rounds) {
        if (getMemoryUsed() <= allowed || m_inMemory.empty())
            return;
        const hy::Reference<Shim> oldest(m_inMemory.front());
        m_inMemory.splice(m_inMemory.end(), m_inMemory, m_inMemory.begin());
        evict(*oldest);
    }
}

void Manager::evict(Shim& shim)
{
    const Resource& resource = *shim.m_resource;
    // The entry itself holds one reference; a higher count means that somebody else is using the
    // resource.
    if (shim.m_locks > 0 || resource.refCount() > 1 || resource.isPinned() || resource.onIsHeld())
        return;
    // If paging fails, a recreatable resource is discarded, while an irreplaceable one stays in
    // memory and charged.
    if (shim.m_serializable && pageOut(shim)) {
        discharge(shim);
    } else if (!shim.m_irreplaceable) {
        discharge(shim);
        const auto discarded = std::exchange(shim.m_resource, nullptr);
    }
}

bool Manager::pageOut(Shim& shim)
{
    auto page = m_pageStore->createPage(shim.m_resource->onGetSize());
    // On failure the page is destroyed, which gives its room back, and the resource still has its
    // contents.
    if (!page || !shim.m_resource->onSerialize(*page))
        return false;
    shim.m_page = std::move(page);
    return true;
}

Manager& getKeyResourceManager()
{
    // Never destroyed: keys in static objects of other libraries outlive this one's statics.
    static auto* manager = new Manager;
    return *manager;
}

ResourceLock::ResourceLock(hy::Reference<Shim> shim) : m_shim(std::move(shim))
{
    m_shim->getManager().lockResource(m_shim);
}

ResourceLock::~ResourceLock()
{
    m_shim->getManager().unlockResource(m_shim);
}

} // namespace hyKRCache
