#include "Resources/ImageIO.h"

#include "Keel/OS/AppMain.h"
#include "Keel/OS/File.h"
#include "Resources/Catalog/CatalogFile.h"
#include "Resources/Loader.h"
#include "Trellis/Debug.h"
#include "Trellis/Services/CallInfo.h"

namespace zoRES {

namespace {

bool isIn(const hyOS::Filename& directory, const std::string& fileName)
{
    return !directory.empty() && hyOS::doesFileExist(directory / fileName);
}

std::vector<unsigned char> takeBytes(unsigned char* data, unsigned int size)
{
    const std::unique_ptr<unsigned char[]> owner(data);
    return {data, data + size};
}

} // namespace

hyString::IString ImageIO::getBundleDirectory()
{
    return hyOS::AppMain::getInstance().getRuntimeDirectory();
}

hyString::IString ImageIO::getResourceDirectory()
{
    return {};
}

hy::Reference<CatalogFile> ImageIO::getResourceCatalogFile(const hyString::CString& name)
{
    const std::string fileName = name + ".kres";
    if (const hyOS::Filename alternate = getAppSupportDirectory(); isIn(alternate, fileName)) {
        zoSupport::zo_printf("Using alternate resource catalog: %s\n", fileName.c_str());
        return hy::make<CatalogFile>(alternate / fileName, 0);
    }

    const auto* loader = zoSupport::ci().find<Loader>();
    const hyOS::Filename standard = loader ? loader->getResourceDirectory() : L"";
    return isIn(standard, fileName) ? hy::make<CatalogFile>(standard / fileName, 0) : nullptr;
}

void ImageIO::createJPEGData(hy::Reference<hyImage::Image>, unsigned char*&, unsigned int&, float)
{}

hy::Reference<hyImage::Image> ImageIO::readJPEGData(const unsigned char*, unsigned int)
{
    return nullptr;
}

std::vector<unsigned char> ImageIO::encodePNG(hy::Reference<hyImage::Image> image)
{
    unsigned char* data = nullptr;
    unsigned int size = 0;
    createPNGData(std::move(image), data, size);
    return takeBytes(data, size);
}

std::vector<unsigned char> ImageIO::encodeJPEG(hy::Reference<hyImage::Image> image, float quality)
{
    unsigned char* data = nullptr;
    unsigned int size = 0;
    createJPEGData(std::move(image), data, size, quality);
    return takeBytes(data, size);
}

} // namespace zoRES
