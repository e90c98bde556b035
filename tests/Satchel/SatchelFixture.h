// The services that reading and writing a document need, and a header to write.
#pragma once

#include "Keel/IO/BufferedStream.h"
#include "Keel/OS/MemoryIOStream.h"
#include "Resources/Platform/DesktopImageIO.h"
#include "Satchel/Header.h"
#include "Trellis/PropertyList/Value.h"

#include <gmock/gmock.h>

class SatchelFixture : public testing::Test {
protected:
    SatchelFixture()
    {
        // The last pixel of the 3 by 2 image, set so that the preview is not uniform.
        preview->at(2, 1) = {9, 8, 7, 6};
        const auto metadata = zoPLST::Value().set("printer", "Workshop").item();
        EXPECT_TRUE(header.initializeWithMetadata(preview, zoPLST::asDictionary(metadata), false));
    }

    // Empty when the header refuses.
    static std::string bytesOf(const zoPF::Header& source)
    {
        hyOS::MemoryIOStream stream;
        ioBufferedStreamOutput output(stream);
        const bool written = source.write(output);
        // The output is buffered, so without the flush the stream could still lack bytes when its
        // size is checked.
        output.flush();
        // A refused header must leave no partial bytes behind.
        EXPECT_EQ(written, stream.totalSize() > 0);
        return stream.bytes();
    }

    // Not initialized when the bytes are refused.
    static zoPF::Header headerFrom(const std::string& bytes)
    {
        hyOS::MemoryIOStream stream(bytes);
        ioBufferedStreamInput input(stream);
        zoPF::Header result;
        const bool accepted = result.initialize(input);
        EXPECT_EQ(accepted, result.isInitialized());
        return result;
    }

    // The number 0x4D3F5A19 becomes the bytes 4D 3F 5A 19. An argument of -1 wraps to four FF
    // bytes.
    static std::string bigEndian(uint32_t number)
    {
        return {char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
    }

    // For example, counted("k") is 00 00 00 01 6B.
    static std::string counted(const std::string& bytes) { return bigEndian(bytes.size()) + bytes; }

    // Version 2.3.4, written 2^32 + 5 seconds after 1970. `flags` is two bytes.
    static std::string handMade(const std::string& previewField, const std::string& product,
                                const std::string& flags, const std::string& metadataField)
    {
        // The preview and metadata fields are inserted as given, so the caller supplies their
        // lengths and can make them false. The product's length is always right.
        return bigEndian(0x4D3F5A19) + bigEndian(0xFA4F464E) + bigEndian(0x8F3F6E14) +
               bigEndian(0x2C5D0006) + bigEndian(1) + bigEndian(5) + previewField +
               counted(product) + bigEndian(2) + bigEndian(3) + bigEndian(4) + flags +
               metadataField;
    }

    zoRES::DesktopImageIO io;
    zoSupport::Broadcaster broadcaster;
    // Both wrappers refer to the services declared above them. Members are built in this order and
    // destroyed in reverse, so a service outlives its publication.
    zoSupport::Published<zoRES::ImageIO> publishedIO{io};
    zoSupport::Published<zoSupport::Broadcaster> publishedBroadcaster{broadcaster};
    hy::Reference<hyImage::TypedImage<hyImage::Byte4>> preview =
        hy::make<hyImage::TypedImage<hyImage::Byte4>>(3, 2);
    zoPF::Header header;
};
