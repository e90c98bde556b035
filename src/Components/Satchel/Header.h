// The header of a native document file, which can be read without the rest. Integers are
// big-endian:
//
//     16      the magic number
//     8       the time of writing, in seconds since 1970
//     4 + N   the preview, a PNG file
//     4 + L   the product's name, 1 to 127 bytes
//     3 x 4   its version: major, minor, revision
//     1, 1    whether the packet stream that follows is compressed, and checksummed
//     4 + M   the metadata, a property-list dictionary; M of 0 or less means none
#pragma once

#include "Keel/OS/Uuid.h"
#include "Raster/Image.h"
#include "Trellis/PropertyList/Item.h"
#include "Trellis/Services/Broadcaster.h"

#include <string>
#include <vector>

class ioBufferedStreamInput;
class ioBufferedStreamOutput;

namespace zoPF {

class Header {
public:
    static const std::string& getNativeFileExtension(); // Without the dot.
    static hyOS::Uuid getNativeFileMagicNumber();

    void reset() { *this = Header(); }
    // The present time and this product, but not yet initialized.
    void setDefaults();

    // These three start from the defaults. A preview is required, must be Byte4, and is encoded by
    // the published zoRES::ImageIO. The defaults compress already, so `compress` changes nothing.
    bool initialize(hy::Reference<hyImage::Image> preview, bool compress);
    bool initializeWithMetadata(hy::Reference<hyImage::Image> preview,
                                hy::Reference<const zoPLST::Dictionary> metadata, bool compress);
    // Takes the other's preview and metadata.
    bool initializeWithHeader(const Header& other, bool compress);

    // Reads a header. After a failure, the getters still give what came before it.
    bool initialize(ioBufferedStreamInput& input);
    // Writes nothing if the header could not be read back.
    bool write(ioBufferedStreamOutput& output) const;

    bool isInitialized() const { return m_initialized; }
    hyOS::Uuid getMagicNumber() const { return m_magic; }
    long long getTimestamp() const { return m_timestamp; }
    const std::string& getProductName() const { return m_productName; }
    int getVersionMajor() const { return m_versionMajor; }
    int getVersionMinor() const { return m_versionMinor; }
    int getVersionRevision() const { return m_versionRevision; }
    bool isCompressed() const { return m_compressed; }
    bool isChecksummed() const { return m_checksummed; }

    // From the start of the file; -1 for a header that was not read from one.
    int getPreviewPNGDataOffset() const { return m_previewOffset; }
    int getPreviewPNGDataSize() const { return static_cast<int>(m_previewData.size()); }
    const std::vector<unsigned char>& getPreviewAsPNGData() const { return m_previewData; }

    // Decoded when first asked for; null when absent or damaged.
    hy::Reference<hyImage::Image> getPreview() const;
    hy::Reference<const zoPLST::Dictionary> getMetadata() const;

private:
    bool readPreview(ioBufferedStreamInput& input);
    bool readProduct(ioBufferedStreamInput& input);
    bool readMetadata(ioBufferedStreamInput& input);

    hyOS::Uuid m_magic;
    long long m_timestamp = 0;
    int m_previewOffset = -1;
    mutable hy::Reference<hyImage::Image> m_preview;
    std::vector<unsigned char> m_previewData;
    std::string m_productName;
    mutable std::string m_metadataBytes; // Until they are decoded.
    mutable hy::Reference<const zoPLST::Dictionary> m_metadata;
    int m_versionMajor = 0;
    int m_versionMinor = 0;
    int m_versionRevision = 0;
    bool m_compressed = false;
    bool m_checksummed = false;
    bool m_initialized = false;
};

// Lets a host gather the metadata for a header from whichever modules have some.
class HeaderMetadataMsg : public zoSupport::Message {
public:
    hy::Reference<zoPLST::Dictionary> getMetadata() const { return m_metadata; }

private:
    hy::Reference<zoPLST::Dictionary> m_metadata = hy::make<zoPLST::Dictionary>();
};

} // namespace zoPF
