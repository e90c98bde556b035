/*
 * Checks a cache that several readers share, each at its own place, and that calls its producer
 * when a reader moves past the newest item. Items stay until the slowest reader has left them,
 * then their storage shrinks or goes. The last case stores futures in the cache and reads them
 * through an iterator that waits for the value.
 */
#include "Toolpath/QZFlow/StreamCache.h"

#include "Toolpath/QZFlow/StoredFuture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using QZFlow::StreamCache;

// A cache whose producer counts up to a limit, primed with 0.
struct Counting {
    explicit Counting(int count) : limit(count) { produce(); }

    // Adds at most one item per call. Adding none tells the reader that the stream has ended, and
    // throwing comes first so that a failed call changes nothing.
    void produce()
    {
        if (fail)
            throw std::runtime_error("producer");
        if (made < limit)
            cache.push_back(std::to_string(made++));
    }

    int limit;
    int made = 0;
    bool fail = false;
    StreamCache<std::string> cache{[this] { produce(); }};
};

TEST(StreamCache, KeepsExactlyTheItemsFromTheSlowestReaderOn)
{
    Counting stream(100);
    auto slow = stream.cache.begin();
    auto fast = slow;
    for (int i = 0; i < 40; ++i)
        ++fast;
    // Forty steps from item 0 lead to item 40, so 41 items exist and slow still needs every one of
    // them.
    EXPECT_EQ(stream.made, 41);
    EXPECT_EQ(stream.cache.size(), 41u);
    EXPECT_EQ(stream.cache.capacity(), 64u);

    for (int i = 0; i < 40; ++i, ++slow)
        EXPECT_EQ(*slow, std::to_string(i));
    EXPECT_EQ(slow, fast);
    // slow caught up on stored items alone, without another call to the producer.
    EXPECT_EQ(stream.made, 41);
    EXPECT_EQ(stream.cache.size(), 1u);
    EXPECT_EQ(stream.cache.capacity(), 4u);
}

TEST(StreamCache, KeepsEverythingUntilBegunAndTheNewestItemAfterwards)
{
    StreamCache<int> cache([] {});
    EXPECT_EQ(cache.begin(), cache.end());
    for (int i = 0; i < 9; ++i)
        cache.push_back(i);
    EXPECT_EQ(*cache.begin(), 0);

    cache.push_back(9);
    // The reader of the line before last is gone, so the new item replaces the nine older ones.
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.begin(), 9);
}

TEST(StreamCache, FreesItsStorageWhenTheLastReaderEnds)
{
    Counting stream(1);
    auto first = stream.cache.begin();
    auto second = first;
    // The limit of 1 is used up, so the producer adds nothing and the reader arrives at the end.
    EXPECT_EQ(++first, stream.cache.end());
    EXPECT_EQ(*second, "0");
    EXPECT_EQ(++second, stream.cache.end());
    EXPECT_EQ(stream.cache.capacity(), 0u);

    stream.cache.push_back("again");
    EXPECT_EQ(*stream.cache.begin(), "again");
}

TEST(StreamCache, AReaderKeepsItsPlaceWhenTheProducerThrows)
{
    Counting stream(2);
    auto reader = stream.cache.begin();
    stream.fail = true;
    EXPECT_THROW(++reader, std::runtime_error);
    EXPECT_EQ(*reader, "0");
    stream.fail = false;
    EXPECT_EQ(*++reader, "1");
}

TEST(StreamCache, OnlyTheLastReaderOfAnItemMovesItOut)
{
    StreamCache<std::shared_ptr<int>> cache([] {});
    cache.push_back(std::make_shared<int>(0));
    cache.push_back(std::make_shared<int>(1));
    auto behind = cache.begin();
    auto ahead = behind;

    // The count is 2 while behind still needs the item: one owner in the cache and one in the
    // returned copy.
    EXPECT_EQ(ahead.take().use_count(), 2);
    EXPECT_EQ((++ahead).take().use_count(), 2);
    ++ahead;
    EXPECT_EQ(behind.take().use_count(), 1);
    EXPECT_EQ(*(++behind).take(), 1);
}

TEST(StoredFuture, IsWaitedForOnceByItsFirstReader)
{
    using QZFlow::Util::FutureGetIter;
    using Item = QZFlow::Util::StoredFuture<int>;

    int announced = 0;
    // A deferred task runs only when its result is first asked for, so nothing is announced until
    // an iterator is dereferenced.
    Item seven(std::async(std::launch::deferred, [] { return 7; }));
    seven.onReady = [&](int value) { announced += value; };
    StreamCache<Item> cache([] {});
    cache.push_back(std::move(seven));
    // The return type must be spelled out, since a lambda that only throws would otherwise give a
    // future of void.
    cache.push_back(Item(std::async(std::launch::deferred, []() -> int { throw 1; })));

    FutureGetIter first(cache.begin());
    FutureGetIter second(cache.begin());
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(*first + *second, 14);
    EXPECT_EQ(announced, 7);
    EXPECT_THROW(*++first, int);
    EXPECT_TRUE(++first == FutureGetIter(cache.end()));
}

} // namespace
