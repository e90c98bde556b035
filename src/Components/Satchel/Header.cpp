/*
 * Builds, reads and writes the fixed-order header at the front of a native file. A header is
 * filled either from a preview and metadata or from a stream, and both ways begin with a reset.
 * Reading keeps the preview as PNG bytes and the metadata as raw bytes; getPreview() and
 * getMetadata() decode them later into mutable members. Writing follows the same field order as
 * reading, so a change to one side needs the same change in the other.
 */
#include "Satchel/Header.h"

#include "Keel/IO/BufferedStream.h"
#include "Keel/OS/MemoryIOStream.h"
#include "Resources/ImageIO.h"
#include "Trellis/Environment.h"
#include "Trellis/PropertyList/Stream.h"

#include <climits>
#include <ctime>

namespace zoPF {

namespace {

// The magic number, the time and the preview's own count come before the PNG bytes: 16 + 8 + 4 =
// 28. It has to follow any change to those fields.
constexpr int kPreviewOffset = 28;       // bytes
constexpr int kMaxProductNameSize = 127; // bytes

// Shifts the bytes in from the top, so 00 00 01 02 gives 258, and FF FF FF FF read as an int32_t
// gives -1. A failed read is not reported here; that is left to the caller's look at
// input.error().
template <class Integer>
Integer readBigEndian(ioBufferedStreamInput& input)
{
    uint64_t bits = 0;
    for (size_t byte = 0; byte < sizeof(Integer); ++byte)
        bits = bits << 8 | input.readChar();
    return static_cast<Integer>(bits);
}

template <class Integer>
void writeBigEndian(ioBufferedStreamOutput& output, Integer value)
{
    for (int byte = sizeof(Integer) - 1; byte >= 0; --byte)
        output.writeChar(static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * byte)));
}

// The count is cast to 32 bits unchecked, so write() has to refuse longer data first. Empty data
// gives a count of 0 and nothing more.
template <class Bytes>
void writeCounted(ioBufferedStreamOutput& output, const Bytes& bytes)
{
    writeBigEndian(output, static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        output.writeData(bytes.data(), bytes.size());
}

} // namespace

const std::string& Header::getNativeFileExtension()
{
    static const std::string extension = "3ld";
    return extension;
}

// Reading rejects a file that begins with anything else, so a new value would shut out the files
// written with this one.
hyOS::Uuid Header::getNativeFileMagicNumber()
{
    return {0x4D3F5A19, 0xFA4F464E, 0x8F3F6E14, 0x2C5D0006};
}

void Header::setDefaults()
{
    reset();
    m_magic = getNativeFileMagicNumber();
    m_timestamp = std::time(nullptr);
    m_productName = zoSupport::getProductName();
    m_versionMajor = zoSupport::getVersionMajor();
    m_versionMinor = zoSupport::getVersionMinor();
    m_versionRevision = zoSupport::getVersionRevision();
    m_compressed = true;
    m_checksummed = true;
}

bool Header::initialize(hy::Reference<hyImage::Image> preview, bool compress)
{
    return initializeWithMetadata(std::move(preview), nullptr, compress);
}

// The defaults are set before the checks, so a failure still loses what the header held. The
// references are passed by value and outlive that reset, even if they came from this header.
bool Header::initializeWithMetadata(hy::Reference<hyImage::Image> preview,
                                    hy::Reference<const zoPLST::Dictionary> metadata, bool)
{
    setDefaults();
    auto* io = zoSupport::ci().find<zoRES::ImageIO>();
    if (!io || !preview || preview->pixelType() != hyImage::PixelType::Byte4)
        return false;
    m_previewData = io->encodePNG(preview);
    // An empty result is accepted only for an image without pixels.
    if (m_previewData.empty() && preview->pixelCount() > 0)
        return false;
    m_preview = std::move(preview);
    m_metadata = std::move(metadata);
    m_initialized = true;
    return true;
}

// The result carries the present time and this product, not the other's. The PNG bytes are copied
// as they are, without encoding them again.
bool Header::initializeWithHeader(const Header& other, bool)
{
    // Built apart, since the other may be this one.
    Header header;
    header.setDefaults();
    header.m_preview = other.m_preview;
    header.m_previewData = other.m_previewData;
    // The member alone would not do: a header that was read may still hold its metadata as
    // undecoded bytes.
    header.m_metadata = other.getMetadata();
    header.m_initialized = true;
    *this = std::move(header);
    return true;
}

bool Header::initialize(ioBufferedStreamInput& input)
{
    reset();
    unsigned char magic[hyOS::Uuid::kSize];
    if (!input.readData(magic, sizeof magic) || hyOS::Uuid(magic) != getNativeFileMagicNumber())
        return false;
    m_magic = getNativeFileMagicNumber();

    const auto timestamp = readBigEndian<int64_t>(input);
    if (input.error())
        return false;
    m_timestamp = timestamp;

    if (!readPreview(input) || !readProduct(input))
        return false;
    m_compressed = input.readChar() != 0;
    m_checksummed = input.readChar() != 0;
    m_initialized = readMetadata(input);
    return m_initialized;
}

bool Header::readPreview(ioBufferedStreamInput& input)
{
    const auto size = readBigEndian<int32_t>(input);
    if (size < 0)
        return false;
    const std::string bytes = input.readBytes(static_cast<size_t>(size));
    if (input.error())
        return false;
    // Set only once the bytes are in, so a truncated preview leaves the offset at -1.
    m_previewOffset = kPreviewOffset;
    m_previewData.assign(bytes.begin(), bytes.end());
    return true;
}

bool Header::readProduct(ioBufferedStreamInput& input)
{
    const auto size = readBigEndian<int32_t>(input);
    if (input.error() || size < 1 || size > kMaxProductNameSize)
        return false;
    const std::string name = input.readBytes(static_cast<size_t>(size));
    // The name ends at its first null byte, if it has one: a count of 4 with "Abc\0" gives "Abc".
    m_productName = name.substr(0, name.find('\0'));
    m_versionMajor = readBigEndian<int32_t>(input);
    m_versionMinor = readBigEndian<int32_t>(input);
    m_versionRevision = readBigEndian<int32_t>(input);
    return !input.error();
}

// Only stores the bytes, so damaged metadata does not fail the read but shows up later as null
// from getMetadata().
bool Header::readMetadata(ioBufferedStreamInput& input)
{
    if (const auto size = readBigEndian<int32_t>(input); size > 0)
        m_metadataBytes = input.readBytes(static_cast<size_t>(size));
    return !input.error();
}

bool Header::write(ioBufferedStreamOutput& output) const
{
    // Encoded in memory first, because the count precedes the data and a failure has to come
    // before any output.
    hyOS::MemoryIOStream metadata;
    if (const auto dictionary = getMetadata(); dictionary && !zoPLST::write(metadata, dictionary))
        return false;
    // These are the limits that readProduct() and the signed 32-bit counts impose. The test for an
    // empty name also stops a header that was only reset.
    if (m_productName.empty() || m_productName.size() > kMaxProductNameSize ||
        m_previewData.size() > INT32_MAX || metadata.totalSize() > INT32_MAX)
        return false;

    unsigned char magic[hyOS::Uuid::kSize];
    m_magic.get(magic);
    output.writeData(magic, sizeof magic);
    writeBigEndian<int64_t>(output, m_timestamp);
    writeCounted(output, m_previewData);
    writeCounted(output, m_productName);
    for (const int32_t number : {m_versionMajor, m_versionMinor, m_versionRevision})
        writeBigEndian(output, number);
    output.writeChar(m_compressed);
    output.writeChar(m_checksummed);
    writeCounted(output, metadata.bytes());
    return !output.error();
}

hy::Reference<hyImage::Image> Header::getPreview() const
{
    auto* io = zoSupport::ci().find<zoRES::ImageIO>();
    if (io && !m_preview && !m_previewData.empty())
        m_preview =
            io->readPNGData(m_previewData.data(), static_cast<unsigned>(m_previewData.size()));
    return m_preview;
}

hy::Reference<const zoPLST::Dictionary> Header::getMetadata() const
{
    if (!m_metadataBytes.empty()) {
        // Taking the bytes out makes this happen once. If they are damaged the result stays null,
        // and write() then stores a count of 0.
        hyOS::MemoryIOStream stream(std::exchange(m_metadataBytes, {}));
        m_metadata = zoPLST::asDictionary(zoPLST::read(stream));
    }
    return m_metadata;
}

} // namespace zoPF
