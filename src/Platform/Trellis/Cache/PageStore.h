// Where the cache keeps the resources that it has paged out.
#pragma once

#include "Keel/OS/IOStream.h"

#include <cstdint>
#include <memory>

namespace hyKRCache {

// Room for one resource, given back on destruction. Writes must not be buffered: a resource frees
// its memory as soon as its last write has reported success.
class Page : public hyOS::IOStream {
public:
    virtual uint64_t capacity() const = 0;
    virtual void rewind() = 0;
};

class PageStore {
public:
    virtual ~PageStore() = default;

    // Null when there is no room. A page may outlive its store.
    virtual std::unique_ptr<Page> createPage(uint64_t capacity) = 0;
};

// All pages in one nameless file, which is opened with the first and vanishes with the process.
std::shared_ptr<PageStore> createTemporaryFileStore();

} // namespace hyKRCache
