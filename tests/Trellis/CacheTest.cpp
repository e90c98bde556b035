/*
 * Runs the resource cache against resources made of text, whose size in memory is simply their
 * number of characters. A TextData describes a resource and creates it on demand, if need be from
 * the resource of another key, and counts how often it had to. The tests set a memory budget,
 * access keys in a chosen order and then read that count, the memory used and the text to see what
 * was kept, written out or made again.
 */
#include "Support/CacheFixture.h"
#include "Trellis/Cache/Key.h"

#include <gtest/gtest.h>

#include <random>

using namespace hyKRCache;

namespace {

class TextResource : public Resource {
public:
    TextResource(std::string text, bool pinned)
        : Resource(pinned), text(std::move(text)), m_size(this->text.size())
    {}

    // Reports the size measured at construction, which stays the same after onSerialize has
    // emptied the text.
    uint64_t onGetSize() const override { return m_size; }

    bool onSerialize(hyOS::IOStream& stream) override
    {
        // A write that reports an error must leave the text as it is, since it is then the only
        // copy.
        if (stream.write(text.data(), text.size(), nullptr))
            return false;
        text.clear();
        return true;
    }

    bool onDeserialize(hyOS::IOStream& stream) override { return !stream.readToEnd(text); }

    std::string text;

private:
    // Declared after text and so initialized after it. The constructor measures this->text because
    // the parameter of the same name has been moved from by then.
    size_t m_size;
};

enum class Nature { Recreatable, Residential, Pinned };

// Its resource is its text followed by that of its input.
class TextData : public KeyData {
public:
    using ResourceType = TextResource;

    TextData(std::string text, Nature nature = Nature::Recreatable, Key<TextData> input = {})
        : text(std::move(text)), nature(nature), input(std::move(input))
    {}

    bool isResidential() const override { return nature == Nature::Residential; }
    // Deliberately coarse: "abc" and "abd" both hash to 3, so telling them apart is left to
    // onCompare.
    uint64_t onHash() const override { return text.size(); }

    void onVisitSubKeys(KeyVisitor& visitor) const override
    {
        // The input is optional, and an empty key has no shim to visit.
        if (input)
            visitor.visit(*input.getShim());
    }

    int onCompare(const KeyData* other) const override
    {
        // Only the text counts here, not the nature or the input. The cast also holds for
        // OtherData, which derives from TextData.
        return compareValues(text, static_cast<const TextData*>(other)->text);
    }

    hy::Reference<Resource> onCreateResource() override;

    std::string text;
    Nature nature;
    Key<TextData> input;
    // Kept with the key's data rather than the resource, so the count survives when the resource
    // is discarded.
    int creations = 0;
};

hy::Reference<Resource> TextData::onCreateResource()
{
    ++creations;
    // Accessing the input creates its resource first if necessary, so a chain of keys is built
    // from its far end.
    return hy::make<TextResource>(text + (input ? input.access()->text : ""),
                                  nature == Nature::Pinned);
}

class OtherData : public TextData {
    using TextData::TextData;
};

using TextKey = Key<TextData>;
using Cache = CacheFixture;

} // namespace

TEST_F(Cache, EqualKeysShareOneEntryUntilTheLastGoes)
{
    {
        const TextKey key = TextKey::create("abc");
        EXPECT_EQ(key, TextKey::create("abc"));
        EXPECT_NE(key, TextKey::create("abd"));
        EXPECT_EQ(key.access(), TextKey::create("abc").access());
        EXPECT_EQ(key->creations, 1);
        // Three characters, counted once although several equal keys asked for them.
        EXPECT_EQ(cache.getMemoryUsed(), 3u);
    }
    EXPECT_EQ(cache.getMemoryUsed(), 0u);
    // The count starts at zero again, so this is new data and the old entry went with its last
    // key.
    EXPECT_EQ(TextKey::create("abc")->creations, 0);
}

TEST_F(Cache, KeysConvertUpFreelyAndDownOnlyToTheirOwnClass)
{
    const TextKey plain = TextKey::create("a");
    // Both keys have the text "a" and the same hash, so only their class can make them differ.
    const TextKey other = Key<OtherData>::create("a");
    EXPECT_NE(plain, other);
    EXPECT_EQ(plain.compare(other), -other.compare(plain));
    EXPECT_TRUE(Key<OtherData>::cast(other));
    EXPECT_FALSE(Key<OtherData>::cast(plain));
    EXPECT_LT(TextKey(), plain);
    EXPECT_FALSE(TextKey().access());
}

TEST_F(Cache, TheLeastRecentlyUsedIsDiscardedAndMadeAgain)
{
    // Room for two of the three. The accesses make a and b, reuse a, make c in place of b, reuse
    // a, and make b again in place of c. Hence a is created once and b twice.
    cache.setMemoryBudget(8);
    const TextKey a = TextKey::create("aaaa");
    const TextKey b = TextKey::create("bbbb");
    const TextKey c = TextKey::create("cccc");
    for (const TextKey& key : {a, b, a, c, a, b})
        EXPECT_EQ(key.access()->text, key->text);
    EXPECT_EQ(a->creations, 1);
    EXPECT_EQ(b->creations, 2);

    // External memory counts against the same budget. With 6 of 8 taken, not even one text of 4
    // fits, so both remaining resources go.
    cache.allocatingExternalResource(6);
    EXPECT_EQ(cache.getMemoryUsed(), 6u);
    cache.deletedExternalResource(6);
}

TEST_F(Cache, WhatIsLockedHeldPinnedOrIrreplaceableStays)
{
    const TextKey locked = TextKey::create("locked");
    const TextKey held = TextKey::create("held");
    const TextKey pinned = TextKey::create("pinned", Nature::Pinned);
    const auto irreplaceable = cache.getShim(hy::make<TextData>("only"), KeyType::Irreplaceable);
    // Held by pointer so that the lock can be released in the middle of the test.
    auto lock = std::make_unique<ResourceLock>(locked.getShim());
    // The reference itself is the protection here: it keeps the resource in use while it exists.
    const auto holder = held.access();
    for (const auto& shim : {locked.getShim(), pinned.getShim(), irreplaceable})
        cache.accessResource(shim);

    cache.setMemoryBudget(0);
    for (const auto& shim : {locked.getShim(), held.getShim(), pinned.getShim(), irreplaceable})
        EXPECT_TRUE(shim->isInMemory());
    lock.reset();
    // The budget is still 0, so releasing the lock is enough to have the resource discarded,
    // without another call to the cache.
    EXPECT_FALSE(locked.getShim()->isInMemory());
}

TEST_F(Cache, PagesOfManySizesComeBackIntact)
{
    constexpr uint64_t kBudget = 2000;
    cache.setMemoryBudget(kBudget);
    // A fixed seed repeats the same sequence in each run, so a failure can be reproduced.
    std::mt19937 random(1);
    std::vector<TextKey> keys(60);
    for (int step = 0; step < 3000; ++step) {
        TextKey& key = keys[random() % keys.size()];
        if (!key || random() % 4 == 0) {
            // A text has at most 4 + 899 characters, so any one of them fits the budget. It starts
            // with its step number followed by letters, which makes it unique, so no two keys
            // share an entry.
            const std::string filler(random() % 900, char('a' + step % 26));
            key = TextKey::create(std::to_string(step) + filler, Nature::Residential);
        }
        ASSERT_EQ(key.access()->text, key->text);
        // A residential resource that leaves memory has to come back from the store. A second
        // creation would mean that it was lost.
        ASSERT_EQ(key->creations, 1);
        ASSERT_LE(cache.getMemoryUsed(), kBudget);
    }
}

TEST_F(Cache, AFailedWriteLeavesTheResourceInMemory)
{
    const TextKey key = TextKey::create("precious", Nature::Residential);
    key.access();
    // Fewer than the 8 characters of the text, so the write fails. The resource then has to stay,
    // even with a budget of 0.
    useMemoryStore().writableBytes = 3;
    cache.setMemoryBudget(0);
    EXPECT_TRUE(key.getShim()->isInMemory());
    EXPECT_EQ(key.access()->text, "precious");
}

TEST_F(Cache, RemovingAResourceRemovesThoseMadeFromIt)
{
    const TextKey source = TextKey::create("old");
    const TextKey middle = TextKey::create("b-", Nature::Recreatable, source);
    const TextKey top = TextKey::create("a-", Nature::Recreatable, middle);
    // This key is gone at once, so the removal below must cope with a dependent that no longer
    // exists.
    TextKey::create("gone-", Nature::Recreatable, source);
    EXPECT_EQ(top.access()->text, "a-b-old");

    // Changes the data behind an existing key. The new text is as long as the old one, so the hash
    // of the key stays valid.
    source->text = "new";
    cache.removeResource(source.getShim());
    // The middle and top resources had "old" copied into them. They must have been removed along
    // with the source to show the new text.
    EXPECT_EQ(top.access()->text, "a-b-new");
}
