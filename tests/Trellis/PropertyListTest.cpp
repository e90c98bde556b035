/*
 * Checks the tree of property items through each way of handling it: typed access, the Value
 * wrappers that stand in for missing entries, JSON text and the binary stream. Trees are mostly
 * written and compared as JSON, so asJSON and convertFromJSON carry many of the other tests.
 * Conversions report failure by their result and leave it to the caller to look, which is why the
 * tests on bad input expect a false value and not an exception.
 */
#include "Keel/OS/MemoryIOStream.h"
#include "Trellis/PropertyList/JSON.h"
#include "Trellis/PropertyList/Stream.h"
#include "Trellis/PropertyList/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace zoPLST;

namespace {

// The keys are in alphabetical order, without spaces, because that is how they are written out and
// the round trip compares the exact text.
const std::string kDocument =
    R"({"bed":{"size":[20,15.5,-0.1]},"empty":[],"name":"Ré \"1\"","none":null,"off":false})";

std::string asJSON(const hy::Reference<const Item>& item)
{
    std::string text;
    EXPECT_TRUE(convertToJSON(item, text));
    return text;
}

hy::Reference<Item> readBytes(std::string bytes)
{
    hyOS::MemoryIOStream stream(std::move(bytes));
    return zoPLST::read(stream);
}

struct Size {
    int width;
    int height;
};

} // namespace

namespace zoPLST {

// Declared after the templates that have to find it.
static void convert(hy::Reference<Item>& item, const Size& size)
{
    // Size lies outside zoPLST, but the Item in the first parameter's type makes the compiler look
    // here when it instantiates a template.
    item = makeArray(size.width, size.height);
}

} // namespace zoPLST

TEST(PropertyList, AnItemIsOnlySeenAsItsOwnKind)
{
    const hy::Reference<const Item> number = toItem(3);
    EXPECT_EQ(asDouble(number)->value(), 3.0);
    EXPECT_FALSE(asBool(number) || asString(number) || asArray(number) || asDictionary(number));
    EXPECT_FALSE(asDouble(hy::Reference<Item>()));
    EXPECT_TRUE(asString(toItem("text")));

    std::string untouched = "kept";
    EXPECT_FALSE(convert(untouched, number));
    EXPECT_EQ(untouched, "kept");
    EXPECT_THROW(hy::make<Dictionary>()->get("absent"), std::out_of_range);
}

TEST(PropertyList, ValuesReadMissingEntriesAsTheFallback)
{
    const ConstValue document = convertFromJSON(kDocument);
    EXPECT_EQ(document["bed"]["size"][1].asDouble(), 15.5);
    EXPECT_EQ(document["bed"]["size"][1].asInt(), 15);
    // The array has three elements, so index 3 is missing and the fallback is returned.
    EXPECT_EQ(document["bed"]["size"][3].asDouble(7), 7);
    EXPECT_EQ(document["name"].asIString(), L"R\u00e9 \"1\"");
    // Looking up something in a missing value gives another missing value, so a long path needs no
    // checks in between.
    EXPECT_EQ(document["no"]["such"][0].asString(), "");
    EXPECT_TRUE(document["empty"].asBool());
    // A stored false is not a missing entry, so the fallback of true must not replace it.
    EXPECT_TRUE(document["off"].exists() && !document["off"].asBool(true));
    EXPECT_TRUE(!document["on"].exists() && document["on"].asBool(true));
    // A number beyond the range of int is clamped to its limit. NaN counts as a number that
    // exists, so it gives 0 and not the fallback of 1.
    EXPECT_EQ(ConstValue(toItem(1e300)).asInt(), INT_MAX);
    EXPECT_EQ(ConstValue(toItem(NAN)).asInt(1), 0);
}

TEST(PropertyList, ValuesChangeTheSharedItemInPlace)
{
    Value profile;
    profile.set("speeds", makeArray(1, 2)).set("screen", Size{4, 3});
    // Taken before the changes below, which must show up in it because the wrapper edits the item
    // instead of replacing it.
    const auto shared = profile.item();

    // The array has elements 0 and 1. Setting index 3 fills index 2 with null, and the appended
    // value becomes index 4.
    profile["speeds"].set(3, L"fast").append(true);
    profile.set("copy", profile["screen"]);
    EXPECT_EQ(asJSON(shared), R"({"copy":[4,3],"screen":[4,3],"speeds":[1,2,null,"fast",true]})");
}

TEST(PropertyList, JSONReadsBackExactly)
{
    EXPECT_EQ(asJSON(convertFromJSON(kDocument)), kDocument);
    // Hard cases for text: a sum that needs 17 digits, both ends of the range, an integer above
    // 2^53, and negative zero.
    for (const double number : {0.1 + 0.2, 1e300, -5e-324, 9007199254740994.0, -0.0}) {
        // The fallback of 1 equals none of these numbers, so a failed conversion cannot pass for a
        // zero.
        const double back = ConstValue(convertFromJSON(asJSON(toItem(number)))).asDouble(1);
        EXPECT_EQ(back, number);
        // Needed because -0.0 == 0.0, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(number));
    }
}

TEST(PropertyList, WhatAFormatCannotHoldIsReported)
{
    std::string text;
    EXPECT_FALSE(convertToJSON(makeArray(INFINITY), text));
    EXPECT_FALSE(convertFromJSON("{\"cut\": [1,"));
    // Balanced and complete, so it is the depth that has to be refused, before recursion uses up
    // the stack.
    EXPECT_FALSE(convertFromJSON(std::string(100000, '[') + std::string(100000, ']')));

    const auto cycle = makeArray();
    cycle->insert(cycle);
    hyOS::MemoryIOStream stream;
    EXPECT_FALSE(convertToJSON(cycle, text));
    EXPECT_FALSE(zoPLST::write(stream, cycle));
    // The array holds a reference to itself. Without this it would never be freed.
    cycle->remove(0);
}

TEST(PropertyList, TheStoredFormIsFixed)
{
    hyOS::MemoryIOStream stream;
    ASSERT_TRUE(zoPLST::write(stream, convertFromJSON(R"({"k":[true,null,2,"s"]})")));
    using namespace std::string_literals;
    // Compares the exact bytes, because a changed format could still read back its own output. The
    // s suffix keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(stream.bytes(), "D\0\0\0\1\0\0\0\1kA\0\0\0\4T0N\x40\0\0\0\0\0\0\0S\0\0\0\1s"s);
}

TEST(PropertyList, AStreamReadsBackAndRefusesDamage)
{
    hyOS::MemoryIOStream stream;
    ASSERT_TRUE(zoPLST::write(stream, convertFromJSON(kDocument)));
    const std::string bytes = stream.bytes();
    EXPECT_EQ(asJSON(readBytes(bytes)), kDocument);

    // Tries each shorter length, so a cut in any position has to be noticed.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(readBytes(bytes.substr(0, length))) << length;
    for (const char* damaged : {"X", "S\xff\xff\xff\xff..", "A\xff\xff\xff\xffTT"})
        EXPECT_FALSE(readBytes(damaged)) << damaged;

    std::string nested;
    // The length is given because the text contains zero bytes, and append would otherwise stop at
    // the first.
    for (int depth = 0; depth < 100000; ++depth)
        nested.append("A\0\0\0\1", 5);
    // The final element completes the innermost array, so the refusal is due to the depth and not
    // to a missing end.
    EXPECT_FALSE(readBytes(nested + "T"));
}
