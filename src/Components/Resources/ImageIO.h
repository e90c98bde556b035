// The seam between the libraries and the platform: where the application's directories are, and how
// images are coded. The host publishes one implementation in the service registry, under this type,
// before it adds the loader service; Platform/DesktopImageIO.h is the one that the programs use.
#pragma once

#include "Keel/String.h"
#include "Raster/Image.h"

#include <vector>

namespace zoRES {

class CatalogFile;

class ImageIO {
public:
    virtual ~ImageIO() = default;

    // Null when the file cannot be read.
    virtual hy::Reference<hyImage::Image> load(const hyString::IString& path) = 0;
    virtual bool save(hy::Reference<hyImage::Image> image, const hyString::IString& path) = 0;

    virtual hyString::IString getBundleDirectory();
    // Empty leaves the choice to the Loader.
    virtual hyString::IString getResourceDirectory();
    virtual hyString::IString getDocumentsDirectory() = 0;
    virtual hyString::IString getAppSupportDirectory() = 0;
    virtual hyString::IString getTemporaryDirectory() = 0;
    virtual hyString::IString getPrefsDirectory() = 0;

    // The file "<name>.kres", not yet open, or null. A copy in the application-support directory
    // wins over the installed one.
    virtual hy::Reference<CatalogFile> getResourceCatalogFile(const hyString::CString& name);

    // The encoders leave `data` and `size` alone when they fail; otherwise the caller owns the
    // bytes and releases them with delete[]. The decoders give null for bytes they cannot read.
    // Quality runs from 0 to 1. JPEG is optional: by default nothing is encoded or decoded.
    virtual void createPNGData(hy::Reference<hyImage::Image> image, unsigned char*& data,
                               unsigned int& size) = 0;
    virtual hy::Reference<hyImage::Image> readPNGData(const unsigned char* data,
                                                      unsigned int size) = 0;
    virtual void createJPEGData(hy::Reference<hyImage::Image> image, unsigned char*& data,
                                unsigned int& size, float quality);
    virtual hy::Reference<hyImage::Image> readJPEGData(const unsigned char* data,
                                                       unsigned int size);

    // The encoders with the release taken care of. Empty when they fail.
    std::vector<unsigned char> encodePNG(hy::Reference<hyImage::Image> image);
    std::vector<unsigned char> encodeJPEG(hy::Reference<hyImage::Image> image, float quality);
};

} // namespace zoRES
