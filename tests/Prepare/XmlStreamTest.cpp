#include "Prepare/MeshFiles/XmlStream.h"

#include "Prepare/MeshFiles/Parsing.h"

#include <gmock/gmock.h>
#include <malloc.h>

#include <algorithm>

using namespace zoPRP;
using testing::HasSubstr;

namespace {

// A stream over the text that hands it over in pieces of at most `piece` bytes.
XmlStream streamOf(const std::string& xml, size_t piece)
{
    return XmlStream([&xml, piece, position = size_t(0)](char* buffer, size_t size) mutable {
        const size_t count = std::min({size, piece, xml.size() - position});
        xml.copy(buffer, count, position);
        position += count;
        return count;
    });
}

// Each element with its attribute "v", or its attribute of local name "w", and its children.
std::string outline(XmlStream& xml, size_t level)
{
    std::string text;
    while (xml.next(level)) {
        const std::string* value = xml.attribute("v");
        const std::string* local = xml.attributeOfLocalName("w");
        text += xml.name() + "[" + (value ? *value : "-") + "|" + (local ? *local : "-") + "](";
        text += outline(xml, xml.childLevel()) + ")";
    }
    return text;
}

} // namespace

TEST(XmlStream, GivesTheSameElementsWhateverThePiecesItIsReadIn)
{
    const std::string xml = "\xef\xbb\xbf<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE m [ <!ENTITY e \"x>y\"> ]>\n"
                            "<!-- a comment, with <tags/> -->\n"
                            "<m:model xmlns:m='u' v='1 &amp; 2 &lt;3&gt; &#65;&#x42; &e;'>\n"
                            "  text &amp; more <![CDATA[ <not v=\"a tag\"/> ]]>\n"
                            "  <item v=\"a>b\" p:w=\"prefixed\" />\n"
                            "  <p:item\n     v=\"one&#10;two\ttab\r\nend\"/>\n"
                            "  <group v=''><inner w = \"deep\"><skipped/></inner></group>\n"
                            "</m:model>\n"
                            "<?pi after?><!-- trailing --> <second v='2'></second>\n";
    const std::string expected = "m:model[1 & 2 <3> AB &e;|-]("
                                 "item[a>b|prefixed]()"
                                 "p:item[one\ntwo tab end|-]()"
                                 "group[|-](inner[-|deep](skipped[-|-]())))"
                                 "second[2|-]()";
    for (const size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), xml.size()}) {
        XmlStream stream = streamOf(xml, piece);
        EXPECT_EQ(outline(stream, 0), expected) << piece;
    }

    // What is not asked for is passed over, to the end.
    XmlStream stream = streamOf(xml, 5);
    ASSERT_TRUE(stream.next(0));
    EXPECT_EQ(stream.name(), "m:model");
    ASSERT_TRUE(stream.next(0));
    EXPECT_EQ(stream.name(), "second");
    EXPECT_FALSE(stream.next(0));
}

TEST(XmlStream, DamageAnywhereIsFound)
{
    const std::pair<std::string, std::string> documents[] = {
        {"<a><b></a>", "\"b\" is closed by \"a\""},
        {"<a><b/>", "it ends before \"a\" is closed"},
        {"<a/></a>", "closes nothing"},
        {"<a x=1/>", "no quoted value"},
        {"<a x/>", "no quoted value"},
        {"<a x='1/>", "ends inside a tag"},
        {"<a / >", "\"/\" before its end"},
        {"<>", "no name"},
        {"<1a/>", "no name"},
        {"<tr;angle/>", "\"tr;\" is not a name"},
        {"<a 1x='1'/>", "no quoted value"},
        {"<a x='1'y='2'/>", "not set apart"},
        {"<a></a b>", "not an end tag"},
        {"<a><!-- -> </a>", "inside a comment"},
        {"<a><![CDATA[ </a>", "inside a CDATA section"},
        {"<?xml ", "inside a processing instruction"},
        {"<!ELEMENT a>", "starts with \"<!\""},
    };
    for (const auto& [xml, cause] : documents) {
        XmlStream stream = streamOf(xml, 2);
        try {
            stream.finish();
            ADD_FAILURE() << xml;
        } catch (const FormatError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr("XML is damaged"), HasSubstr(cause))) << xml;
        }
    }

    // Each open element is remembered, so their depth is bounded.
    std::string deep;
    for (int i = 0; i < 2000; ++i)
        deep += "<a>";
    XmlStream stream = streamOf(deep, 1 << 16);
    try {
        stream.finish();
        ADD_FAILURE() << "2000 elements deep";
    } catch (const FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr("nested more than"));
    }
}

namespace {

// The bytes of the heap in use, whether in its arena or mapped on their own.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A document of `count` fillers between a head and a tail, made as it is read, with the most
// heap in use that the read has seen.
struct Generated {
    std::string head, filler;
    size_t count;
    std::string tail;
    size_t peakHeap = 0;

    XmlStream stream()
    {
        return XmlStream([this, position = size_t(0)](char* buffer, size_t size) mutable {
            peakHeap = std::max(peakHeap, heapInUse());
            const size_t total = head.size() + filler.size() * count + tail.size();
            size_t written = 0;
            for (; written < size && position < total; ++written, ++position) {
                const size_t inFillers = position - head.size();
                buffer[written] = position < head.size() ? head[position]
                                  : inFillers < filler.size() * count
                                      ? filler[inFillers % filler.size()]
                                      : tail[inFillers - filler.size() * count];
            }
            return written;
        });
    }
};

} // namespace

// A tag is held whole while it is read, and names and values are kept, so each is bounded far
// above real models; what is passed over may be as long as it likes, for it is never kept.
TEST(XmlStream, WhatIsKeptIsBoundedAndWhatIsPassedOverIsNot)
{
    constexpr size_t kMiB = 1 << 20;
    constexpr size_t kFewMegabytes = 8 * kMiB;
    const struct {
        Generated document;
        const char* refusal;
    } longOnes[] = {
        {{"<model", " ", 2 * kMiB, "/>"}, "a tag is longer than 1048576 bytes"},
        {{"<model", " a=''", kMiB / 2, "/>"}, "a tag is longer than 1048576 bytes"},
        {{"<!DOCTYPE m [", " ", 2 * kMiB, "]><m/>"}, "a tag is longer than 1048576 bytes"},
        {{"<", "n", 1025, "/>"}, "the name of a tag is longer than 1024 bytes"},
        {{"<a ", "n", 1025, "='1'/>"}, "the name of an attribute of \"a\" is longer than 1024"},
        {{"<object name='", "x", 65537, "'/>"},
         "\"name\" of \"object\" is longer than 65536 bytes"},
    };
    for (auto [document, refusal] : longOnes) {
        const size_t before = heapInUse();
        XmlStream stream = document.stream();
        try {
            stream.finish();
            ADD_FAILURE() << refusal;
        } catch (const FormatError& error) {
            EXPECT_THAT(error.what(), HasSubstr(refusal));
        }
        EXPECT_LT(document.peakHeap, before + kFewMegabytes) << refusal;
    }

    const struct {
        Generated document;
        std::string outline;
    } passedOver[] = {
        {{"<m><!--", " ", 16 * kMiB, "--><a v='1'/></m>"}, "m[-|-](a[1|-]())"},
        {{"<m>", "text ", 4 * kMiB, "<a v='1'/></m>"}, "m[-|-](a[1|-]())"},
        {{"<m>", "\n", 16 * kMiB, "<a v='1'/></m>"}, "m[-|-](a[1|-]())"},
        {{"<?pi ", " ", 16 * kMiB, "?><m v='1'/>"}, "m[1|-]()"},
        {{"<m><![CDATA[", "<", 16 * kMiB, "]]></m>"}, "m[-|-]()"},
        // At the bounds.
        {{"<m v='", "v", 65536, "'/>"}, "m[" + std::string(65536, 'v') + "|-]()"},
        {{"<", "n", 1024, "/>"}, std::string(1024, 'n') + "[-|-]()"},
    };
    for (auto [document, expected] : passedOver) {
        const size_t before = heapInUse();
        XmlStream stream = document.stream();
        EXPECT_EQ(outline(stream, 0), expected) << document.head;
        EXPECT_LT(document.peakHeap, before + kFewMegabytes) << document.head;
    }
}
