/*
 * Checks that property lists written as Lua files read back unchanged, in either of two text
 * layouts. The tests build items, write them with both writers, read them through the one reader,
 * and compare a binary form of the result, which is stricter than comparing texts. Large and deep
 * items probe the limits that Lua places on a script, and hand-written scripts show what the
 * reader accepts.
 */
#include "Resources/Lua/PListFile.h"

#include "ResourcesFixture.h"
#include "Trellis/PropertyList/JSON.h"
#include "Trellis/PropertyList/Stream.h"

#include <cmath>
#include <random>

using namespace zoRES;
using namespace zoPLST;

namespace {

// Tells apart whatever differs, infinities and zero bytes included.
std::string fingerprint(const hy::Reference<const Item>& item)
{
    hyOS::MemoryIOStream stream;
    zoPLST::write(stream, item);
    return stream.bytes();
}

// So many entries, the last of which is the given one.
hy::Reference<Item> container(bool isArray, int size, const hy::Reference<Item>& last)
{
    // The given item goes last, so that a nested container comes after all its siblings. The
    // fillers are sevenths, most of which have no short decimal form, and the padded keys sort in
    // numeric order. A size of 1 holds the given item alone.
    Value result;
    for (int i = 0; i < size; ++i) {
        const auto entry = i + 1 < size ? toItem(i / 7.0) : last;
        isArray ? result.append(entry) : result.set(hyString::format("%04d", i), entry);
    }
    return result.item();
}

class PListFiles : public ResourcesFixture {
protected:
    bool bothLayoutsReadBack(const hy::Reference<Item>& item)
    {
        // Both files are written before either is read, and a failed write ends the chain, so a
        // file left by an earlier call is not mistaken for a result.
        return writePListProperties(path("compact.lua"), item) &&
               outputLuaPListFile(root / "lines.lua", item) &&
               fingerprint(readPListProperties(path("compact.lua"))) == fingerprint(item) &&
               fingerprint(readPListProperties(path("lines.lua"))) == fingerprint(item);
    }

    std::string readAsJSON(const std::string& text)
    {
        root.write("in.lua", text);
        std::string json;
        convertToJSON(readPListProperties(path("in.lua")), json);
        return json;
    }
};

} // namespace

TEST_F(PListFiles, TheTwoLayoutsAreFixed)
{
    // Nulls are not written, neither in the array nor under "n", so reading back yields a shorter
    // array. The layouts differ in indentation and in how an empty array looks, and both are
    // compared to the last space.
    const auto item =
        convertFromJSON(R"({"a": [1.5, null, [true, "x"], 1e6], "e": [], "n": null, "z": false})");
    ASSERT_TRUE(writePListProperties(path("compact.lua"), item));
    EXPECT_EQ(root.read("compact.lua"), "plist(\n"
                                        "    dict(\n"
                                        "        \"a\", array(\n"
                                        "            1.5,\n"
                                        "            array(\n"
                                        "                true,\n"
                                        "                \"x\"\n"
                                        "            ),\n"
                                        "            1e+06\n"
                                        "        ),\n"
                                        "        \"e\", array(\n"
                                        "            \n"
                                        "        ),\n"
                                        "        \"z\", false\n"
                                        "    )\n"
                                        ")\n");
    ASSERT_TRUE(outputLuaPListFile(root / "lines.lua", item));
    EXPECT_EQ(root.read("lines.lua"), "plist(\n"
                                      "    dict(\n"
                                      "        \"a\", array(\n"
                                      "                 1.5,\n"
                                      "                 array(\n"
                                      "                     true,\n"
                                      "                     \"x\"                 )\n"
                                      ",\n"
                                      "                 1e+06\n"
                                      "             ),\n"
                                      "        \"e\", array(\n"
                                      "             ),\n"
                                      "        \"z\", false\n"
                                      "    )\n"
                                      ")\n");
}

TEST_F(PListFiles, AwkwardTextsAndNumbersReadBackEqual)
{
    Value list;
    // 500 steps take the character through all 256 byte values, zero included. The digit after it
    // matters: Lua's decimal escapes take up to three digits, so byte 1 written as \1 before "1"
    // would be read as \11.
    for (int i = 0; i < 500; ++i) {
        list.append("\"quoted\\ " + std::string(1, char(i)) + "1");
        // Thirds at this size need about 17 digits to come back as the same double.
        list.append(1234567.0 + i / 3.0);
    }
    // These are the ends of the range: both infinities, a very large value, the smallest positive
    // double, and the next double after 1e19, which is also too large for a signed 64-bit integer.
    list.append(INFINITY).append(-INFINITY).append(1e300).append(5e-324).append(1e19 + 2048);
    EXPECT_TRUE(bothLayoutsReadBack(Value().set("a \"key\"\n", list).item()));
    EXPECT_TRUE(bothLayoutsReadBack(toItem("alone")));

    ASSERT_TRUE(writePListProperties(path("nan.lua"), toItem(NAN)));
    // NaN is unequal to itself and its bits may change in writing, so it is tested apart from the
    // fingerprints.
    EXPECT_TRUE(std::isnan(ConstValue(readPListProperties(path("nan.lua"))).asDouble()));
}

TEST_F(PListFiles, LargeContainersInsideEachOtherStayWithinLuasLimits)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    // The sizes lie close to 50, 100 and 200 on both sides. Lua limits the registers of a function
    // to about 250, and arguments of a call occupy them; a dict passes two per entry, so 200
    // entries written as one call would need 400.
    const int sizes[] = {1, 25, 49, 50, 99, 100, 150, 198, 199, 200, 250};
    for (int round = 0; round < 60; ++round) {
        hy::Reference<Item> item = toItem("innermost");
        // Each container becomes the last entry of the next, eight levels deep, so the demands of
        // the nested calls add up.
        for (int depth = 0; depth < 8; ++depth)
            item = container(random() % 2, sizes[random() % std::size(sizes)], item);
        ASSERT_TRUE(bothLayoutsReadBack(item)) << round;
    }
}

TEST_F(PListFiles, WhatIsWrittenCanBeReadHoweverDeep)
{
    // Wraps the item in one more array until the writer refuses. The last item it accepted must
    // then read back in both layouts, which shows that the writer stops before the reader's limit.
    // The bounds demand more than 40 levels and a refusal before 300.
    for (const int width : {1, 3, 201}) {
        hy::Reference<Item> item = toItem(1);
        int depth = 0;
        for (; depth < 300; ++depth) {
            const auto deeper = container(true, width, item);
            if (!writePListProperties(path("deep.lua"), deeper))
                break;
            item = deeper;
        }
        EXPECT_THAT(depth, testing::AllOf(testing::Gt(40), testing::Lt(300)));
        EXPECT_TRUE(bothLayoutsReadBack(item)) << width;
    }
    EXPECT_FALSE(writePListProperties(L"/dev/full", toItem(1)));
    // Missing folders are not created, so the write fails.
    EXPECT_FALSE(outputLuaPListFile(root / "no/such/folder.lua", toItem(1)));
}

TEST_F(PListFiles, HandWrittenFilesAreReadForgivingly)
{
    // The later plist call replaces the earlier one. The number 2 becomes the key "2", and the
    // trailing 'odd' has no value and is dropped.
    EXPECT_EQ(readAsJSON("plist(1) plist(dict('a', 1, 2, dict(), 'odd'))"), R"({"2":{},"a":1})");
    // Both nil and a bare table become null and keep their places in the array, while '1' remains
    // a string.
    EXPECT_EQ(readAsJSON("plist(array('1', nil, {}, array()))"), R"(["1",null,null,[]])");
    EXPECT_EQ(readAsJSON("plist(1) plist({})"), "null");
    // A table cannot be a key, so the second call raises an error, and the value of the first call
    // is what remains.
    EXPECT_THAT(printedBy([&] { EXPECT_EQ(readAsJSON("plist(1) plist(dict({}, 2))"), "1"); }),
                testing::StartsWith("Lua parse failed: "));
}
