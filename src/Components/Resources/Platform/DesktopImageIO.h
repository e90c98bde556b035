// The image interface of the programs: PNG and JPEG through libpng and libjpeg, and the user's XDG
// directories. It has no state, so any thread may call it.
//
// Decoded images are always Byte4, with the alpha as the file has it. Byte4 and grey images can be
// encoded. The directories are named, not created.
#pragma once

#include "Resources/ImageIO.h"

namespace zoRES {

class DesktopImageIO : public ImageIO {
public:
    // Tells the format from the file's contents.
    hy::Reference<hyImage::Image> load(const hyString::IString& path) override;
    // JPEG for a path that ends in ".jpg" or ".jpeg", otherwise PNG.
    bool save(hy::Reference<hyImage::Image> image, const hyString::IString& path) override;

    hyString::IString getDocumentsDirectory() override;
    hyString::IString getAppSupportDirectory() override;
    hyString::IString getTemporaryDirectory() override;
    hyString::IString getPrefsDirectory() override;

    void createPNGData(hy::Reference<hyImage::Image> image, unsigned char*& data,
                       unsigned int& size) override;
    hy::Reference<hyImage::Image> readPNGData(const unsigned char* data,
                                              unsigned int size) override;
    void createJPEGData(hy::Reference<hyImage::Image> image, unsigned char*& data,
                        unsigned int& size, float quality) override;
    hy::Reference<hyImage::Image> readJPEGData(const unsigned char* data,
                                               unsigned int size) override;
};

} // namespace zoRES
