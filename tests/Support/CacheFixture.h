// For tests that change the process-wide cache's budget or store: puts both back afterwards.
#pragma once

#include "Keel/OS/MemoryIOStream.h"
#include "Trellis/Cache/Manager.h"
#include "Trellis/Cache/PageStore.h"

#include <gtest/gtest.h>

// Keeps its pages where a test can look at them and damage them.
struct MemoryPageStore : hyKRCache::PageStore {
    // The capacity is only reported. What limits writing is writableBytes, which lets a page fail
    // well before it is full.
    struct MemoryPage : hyKRCache::Page {
        MemoryPage(uint64_t size, size_t writable) : size(size), writableBytes(writable) {}

        uint64_t capacity() const override { return size; }
        // Gives the stream a copy of its own bytes to read back.
        void rewind() override { stream.setBlocks(std::string(stream.bytes())); }

        hyUtil::Error read(void* data, size_t length, size_t* count) override
        {
            return stream.read(data, length, count);
        }

        hyUtil::Error write(const void* data, size_t length, size_t* count) override
        {
            // A write that does not fit fails whole, leaving the page as it was. With 8 of 10
            // bytes used, 2 more succeed but 3 are refused.
            if (stream.totalSize() + length > writableBytes)
                return {hyUtil::Error::kFailure, "The disk is full"};
            return stream.write(data, length, count);
        }

        uint64_t size;
        size_t writableBytes;
        hyOS::MemoryIOStream stream;
    };

    std::unique_ptr<hyKRCache::Page> createPage(uint64_t capacity) override
    {
        // The limit is copied into the page, so changing it later affects only pages created
        // afterwards.
        auto page = std::make_unique<MemoryPage>(capacity, writableBytes);
        lastPage = &page->stream;
        return page;
    }

    size_t writableBytes = SIZE_MAX; // Of each page.
    // Not owned: it points into the page that was created last, and dangles once the holder of
    // that page destroys it.
    hyOS::MemoryIOStream* lastPage = nullptr;
};

class CacheFixture : public testing::Test {
protected:
    ~CacheFixture() override
    {
        cache.setMemoryBudget(hyKRCache::Manager::kDefaultBudget);
        cache.setPageStore(hyKRCache::createTemporaryFileStore());
    }

    MemoryPageStore& useMemoryStore()
    {
        const auto store = std::make_shared<MemoryPageStore>();
        cache.setPageStore(store);
        // The local pointer ends here, so the reference is good only while the cache holds the
        // store.
        return *store;
    }

    hyKRCache::Manager& cache = hyKRCache::getKeyResourceManager();
};
