/*
 * Checks the small value types and helpers: counted references, containers, hashing, strings,
 * JSON, errors, colors and shuffles. Many of the tests send a value out and back, or compare it
 * with a standard container or a second way to the same result, so few expected values are written
 * out. Where input is bad, they pin down which form the refusal takes: a null value, a filled
 * Error or an exception.
 */
#include "Keel/BlockAllocator.h"
#include "Keel/Color.h"
#include "Keel/Containers.h"
#include "Keel/Hash.h"
#include "Keel/JSON.h"
#include "Keel/Ordering.h"
#include "Keel/Reference.h"
#include "Keel/String.h"

#include <gmock/gmock.h>

#include <random>
#include <sstream>

using namespace hyUtil;

TEST(Reference, TheLastHolderDeletesAndACopyStartsUncounted)
{
    struct Node : hy::ReferenceCount {
        std::shared_ptr<int> witness;
        hy::Reference<Node> next;
    };
    const auto witness = std::make_shared<int>();
    auto head = hy::make<Node>();
    head->witness = witness;
    // The copy takes the witness along but not the count. Had it copied the count of 1 as well, it
    // would stand at 2 here and never be deleted.
    head->next = hy::make<Node>(*head);
    EXPECT_EQ(head->next->refCount(), 1);

    // The source of this assignment lives inside the node that the assignment deletes, so the new
    // target must be secured before the old one is released.
    head = head->next;
    hy::Reference<const Node> reader = head;
    head = nullptr;
    // One use is the local witness and the other the second node, kept alive by the reader alone.
    EXPECT_EQ(witness.use_count(), 2);
    reader.reset();
    EXPECT_EQ(witness.use_count(), 1);
}

TEST(Containers, ANodeAllocatorChangesNothingButWhereNodesLie)
{
    using Tree = hy::rbtree<int, std::less<int>, hy::BlockAllocator<int>>;
    Tree tree, emptied;
    std::set<int> reference;
    std::mt19937 random(3);
    for (int step = 0; step < 5000; ++step) {
        const int value = int(random() % 300);
        if (random() % 3 == 0) {
            EXPECT_EQ(tree.erase(value), reference.erase(value));
        } else {
            tree.insert(value);
            reference.insert(value);
        }
        // Halfway through, the nodes move to another tree and this one is refilled from a copy.
        // The remaining steps show that neither tree depends on nodes of the other.
        if (step == 2500) {
            const Tree copy = tree;
            emptied = std::move(tree);
            tree = copy;
        }
    }
    EXPECT_TRUE(std::equal(tree.begin(), tree.end(), reference.begin(), reference.end()));
    emptied.clear();
    // The tree that received the nodes must still be able to allocate after giving all of them up.
    emptied.insert(1);
    EXPECT_EQ(emptied.size(), 1u);
}

TEST(Hasher, BytesHashTheSameHoweverTheyArrive)
{
    const std::string text = "the same bytes, in any pieces";
    const std::uint64_t whole = hy::Hasher().addBytes(text.data(), text.size()).getHash();
    hy::Hasher pieces;
    // The text has 29 bytes, so the tenth piece has only 2, which the min() allows for.
    for (std::size_t at = 0; at < text.size(); at += 3)
        pieces.addBytes(text.data() + at, std::min<std::size_t>(3, text.size() - at));
    EXPECT_EQ(pieces.getHash(), whole);
    EXPECT_EQ(pieces.flushBuffer().getHash(), whole);

    // A flush ends a word, so where it falls is part of what is hashed.
    hy::Hasher flushed;
    flushed.addBytes(text.data(), 3).flushBuffer().addBytes(text.data() + 3, text.size() - 3);
    EXPECT_NE(flushed.getHash(), whole);
    // A zero byte must not hash like no byte at all.
    EXPECT_NE(hy::Hasher().addBytes("\0", 1).getHash(), hy::Hasher().getHash());
}

TEST(String, ConvertsBetweenEncodingsAndReplacesWhatIsMalformed)
{
    EXPECT_EQ(hyString::asIString("aé€😀"), L"aé€😀");
    EXPECT_EQ(hyString::asUTF8(L"aé€😀"), "aé€😀");
    // Each malformed run turns into a single replacement character, not one per byte: a cut
    // sequence, an overlong one, a surrogate and a lone continuation byte.
    EXPECT_EQ(hyString::asIString("\xe2\x82|\xc0\xaf|\xed\xa0\x80|\x80"),
              L"\ufffd|\ufffd|\ufffd|\ufffd");
}

TEST(String, FormatsSplitsAndReplaces)
{
    EXPECT_EQ(hyString::format("%300s|%g", "", 0.5), std::string(300, ' ') + "|0.5");
    EXPECT_THAT(split("a//b/", '/'), testing::ElementsAre("a", "", "b", ""));
    // The replacement contains the pattern, so the search must resume after the inserted text or
    // it would never end.
    EXPECT_EQ(hyString::replaceAll("aXaX", "X", "XX"), "aXXaXX");
}

TEST(JSON, WhatIsPrintedReadsBack)
{
    const JSON document = JSON::parse(R"({"a": [null, true, 9007199254740993, 0.1], "b": "\""})");
    // This is 2^53 + 1, which a double can't hold, so integers must not pass through one.
    EXPECT_EQ(document["a"][2].get<std::int64_t>(), 9007199254740993);
    // Looking up something missing gives null, and so does looking further into that null.
    EXPECT_TRUE(document["missing"]["deeper"][3].isNull());
    EXPECT_EQ(JSON::parse(document.dump(2)), document);
    EXPECT_THROW(document["b"].get<double>(), JSON::Exception);
    EXPECT_THROW(document["a"][2].get<int>(), JSON::Exception);
}

TEST(JSON, ReadsAWholeStream)
{
    std::istringstream good(R"({"n": 1.5})"), trailing("[1] 2");
    EXPECT_EQ(JSON::parser(good).parse()["n"].get<double>(), 1.5);
    EXPECT_THROW(JSON::parser(trailing).parse(), std::runtime_error);
}

TEST(JSON, MalformedTextIsRefused)
{
    // Nesting this deep would exhaust the stack of a parser that recursed without a limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text :
         std::vector<std::string>{"", "{\"a\":", "[1] 2", "1e999", deep}) {
        Error error;
        EXPECT_TRUE(JSON::parse(text, error).isNull());
        EXPECT_TRUE(error) << text.substr(0, 20);
    }
}

TEST(Error, SurvivesJSON)
{
    // The percent sign must survive as plain text and not be taken for a format.
    const Error error(Error(7, "100%s").data());
    EXPECT_EQ(error.num(), 7);
    EXPECT_EQ(error.message(), "100%s");
    EXPECT_FALSE(Error(Error().data()));
    EXPECT_EQ(Error(JSON("plain")).message(), "plain");
}

TEST(Color, SurvivesBothCylindricalModels)
{
    EXPECT_EQ(HSVtoRGB({120, 1, 1}), Color::green);
    // Hues wrap around: -120 is the same as 240, which is blue.
    EXPECT_EQ(HSLtoRGB({-120, 1, 0.5}), Color::blue);
    for (const Color& color :
         {Color{0.9f, 0.2f, 0.4f}, {0.1f, 0.7f, 0.3f}, {0.2f, 0.1f, 0.6f}, {}}) {
        for (const Color& back : {HSVtoRGB(RGBtoHSV(color)), HSLtoRGB(RGBtoHSL(color))}) {
            EXPECT_NEAR(back.r, color.r, 1e-5);
            EXPECT_NEAR(back.g, color.g, 1e-5);
            EXPECT_NEAR(back.b, color.b, 1e-5);
        }
    }
}

TEST(Ordering, AShuffleIsARepeatablePermutation)
{
    auto order = Ordering::shuffle(100, 5489);
    EXPECT_EQ(order, Ordering::shuffle(100, 5489));
    EXPECT_NE(order, Ordering::shuffle(100, 1));
    // Once sorted, a permutation of 0 to 99 has each number at its own index; a duplicate or a gap
    // would shift one.
    std::sort(order.begin(), order.end());
    for (std::uint32_t i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
}
