/*
 * Checks the document header against bytes put together by hand, so that the layout is pinned
 * independently of the code that writes it. Bytes go in through headerFrom and come out through
 * bytesOf, both from the fixture, whose own header is filled before each test. Further tests cover
 * copying, limits on the length fields, refused input and access through reflection.
 */
#include "Reflection/Database.h"
#include "Reflection/Property.h"
#include "Reflection/Value.h"
#include "Satchel/Exposure.h"
#include "SatchelFixture.h"

#include <sys/resource.h>

#include <ctime>

using zoPF::Header;
using Headers = SatchelFixture;

namespace {

// Linux gives this in KiB. It is a high-water mark that never falls, so the difference between two
// calls reveals even memory that has been freed again.
long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST_F(Headers, BytesAssembledByHandAreReadAndWrittenBackTheSame)
{
    // A dictionary with one entry, "k", whose value is true.
    const std::string metadata = "D" + bigEndian(1) + counted("k") + "T";
    // The braces make a string of two characters, so the zero byte is kept.
    const std::string bytes = handMade(counted("png?"), "Other", {1, 0}, counted(metadata));
    EXPECT_EQ(bytesOf(headerFrom(bytes)), bytes);

    const Header read = headerFrom(bytes);
    EXPECT_EQ(read.getMagicNumber().asRFCString(), "4d3f5a19-fa4f-464e-8f3f-6e142c5d0006");
    // The high word is 1 and the low word 5, which a 32-bit timestamp could not hold.
    EXPECT_EQ(read.getTimestamp(), (1LL << 32) + 5);
    // 16 bytes of magic number, 8 of timestamp and 4 of preview length come before it.
    EXPECT_EQ(read.getPreviewPNGDataOffset(), 28);
    EXPECT_EQ(read.getPreviewPNGDataSize(), 4);
    // "png?" is no image, so there is no preview to show, yet its offset, size and bytes are kept.
    EXPECT_FALSE(read.getPreview());
    EXPECT_EQ(read.getProductName(), "Other");
    EXPECT_EQ(std::tuple(read.getVersionMajor(), read.getVersionMinor(), read.getVersionRevision()),
              std::tuple(2, 3, 4));
    EXPECT_TRUE(read.isCompressed() && !read.isChecksummed());
    EXPECT_TRUE(zoPLST::ConstValue(read.getMetadata())["k"].asBool());
}

TEST_F(Headers, ANewHeaderReadsBackWithItsPreviewAndMetadata)
{
    // An offset exists only for a header that was read from a stream.
    EXPECT_EQ(header.getPreviewPNGDataOffset(), -1);
    const Header read = headerFrom(bytesOf(header));
    EXPECT_EQ(read.getProductName(), "Layerdesk");
    EXPECT_NEAR(read.getTimestamp(), std::time(nullptr), 60);
    EXPECT_TRUE(read.isCompressed() && read.isChecksummed());
    // 3 by 2 pixels of 4 bytes each make the 24 bytes compared.
    EXPECT_TRUE(std::equal(preview->bytes(), preview->bytes() + 24, read.getPreview()->bytes()));
    EXPECT_EQ(zoPLST::ConstValue(read.getMetadata())["printer"].asString(), "Workshop");
}

TEST_F(Headers, ACopyHasTheOthersContentsButThisProduct)
{
    Header copy =
        headerFrom(handMade(counted("png?"), "Other", {0, 0}, counted("D" + bigEndian(0))));
    // Source and target are the same object, so its contents must not be cleared before they are
    // taken over. The product name is replaced and the checksum flag switched on, while the
    // undecodable preview is carried along.
    ASSERT_TRUE(copy.initializeWithHeader(copy, false));
    EXPECT_EQ(copy.getProductName(), "Layerdesk");
    EXPECT_EQ(copy.getPreviewPNGDataSize(), 4);
    EXPECT_TRUE(copy.getMetadata() && copy.isChecksummed());
}

TEST_F(Headers, LengthsAreCheckedBeforeTheyAreBelieved)
{
    const std::string none = bigEndian(0);
    const auto accepts = [](const std::string& previewField, const std::string& product,
                            const std::string& metadataField) {
        return headerFrom(handMade(previewField, product, {1, 1}, metadataField)).isInitialized();
    };
    // A product name may have 1 to 127 bytes. A length of -1 is accepted for the metadata but not
    // for the preview.
    EXPECT_TRUE(accepts(none, std::string(127, 'p'), none));
    EXPECT_TRUE(accepts(none, "p", bigEndian(-1)));
    EXPECT_FALSE(accepts(none, std::string(128, 'p'), none));
    EXPECT_FALSE(accepts(none, "", none));
    EXPECT_FALSE(accepts(bigEndian(-1), "p", none));
    // A length that the stream cannot supply is refused before much is allocated for it.
    const long peakBefore = peakResidentKiB();
    EXPECT_FALSE(accepts(bigEndian(INT32_MAX), "p", none));
    EXPECT_FALSE(accepts(none, "p", bigEndian(INT32_MAX)));
    // Each claimed length is nearly 2 GiB; the peak may grow by less than 64 MiB.
    EXPECT_LT(peakResidentKiB() - peakBefore, 64 * 1024);
    EXPECT_FALSE(headerFrom("X" + bytesOf(header).substr(1)).isInitialized());
    EXPECT_FALSE(headerFrom(handMade(none, "p", {1, 1}, counted("garbled"))).getMetadata());
}

TEST_F(Headers, WhatCouldNotBeReadBackIsNotWritten)
{
    EXPECT_EQ(bytesOf(Header()), "");
    // The fixture had filled this header. A refused image, null or with one byte per pixel, leaves
    // it uninitialized instead of keeping the old contents.
    EXPECT_FALSE(header.initialize(nullptr, true));
    EXPECT_FALSE(header.initialize(hy::make<hyImage::TypedImage<uint8_t>>(2, 2), true));
    EXPECT_FALSE(header.isInitialized());
}

TEST_F(Headers, ScriptsReadTheFacts)
{
    zoRFL::Database database;
    zoPF::initializeReflection(&database);
    const zoRFL::Class* cls = database.getClass("zoPF::Header");
    // Puts the header on a stack, lets the getter leave its result there and wraps that stack as
    // the value.
    const auto property = [&](const char* name) {
        const auto stack = zoRFL::Value::of(&database, &header).stack();
        cls->findProperty(name)->getGetter()->call(*stack);
        return zoRFL::Value(&database, stack);
    };
    EXPECT_EQ(property("productName").as<std::string>(), "Layerdesk");
    EXPECT_EQ(property("magicNumber").as<std::string>(), header.getMagicNumber().asRFCString());
    EXPECT_EQ(property("timestamp").as<long long>(), header.getTimestamp());
}
