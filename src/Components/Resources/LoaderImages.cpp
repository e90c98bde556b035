// The Loader's operations that lead from names to images.
#include "Resources/ImageIO.h"
#include "Resources/Images/FilenameImageKeyData.h"
#include "Resources/Images/Generators.h"
#include "Resources/Images/ProceduralImageKeyData.h"
#include "Resources/Loader.h"

namespace zoRES {

using hyString::asIString;
using hyString::CString;
using hyString::IString;

// On false the image is left untouched. On true it has been overwritten, with null if the file
// could not be read, so callers must test the image as well as the result.
bool Loader::imageResource(const IString& path, hy::Reference<hyImage::Image>& image) const
{
    if (!m_io || !hyOS::doesFileExist(path))
        return false;
    image = m_io->load(path);
    return true;
}

bool Loader::imageResource(const IString& name, hy::Reference<hyImage::Image>& image,
                           const IString& directory) const
{
    return imageResource(Path::join(directory, name), image);
}

bool Loader::toolImageResource(const IString& name, hy::Reference<hyImage::Image>& image) const
{
    return imageResource(name, image, getToolImageResourcePath().getPath());
}

hy::Reference<hyImage::Image> Loader::loadImageWithFilename(const IString& path) const
{
    hy::Reference<hyImage::Image> image;
    imageResource(path, image);
    // The result of imageResource() isn't needed: the reference starts as null and stays so when
    // there is no file.
    return image;
}

hy::Reference<hyImage::Image> Loader::loadImage(const Locator& locator) const
{
    if (!locator.img)
        return nullptr;
    const IString directory = getResourcePath(asIString(locator.libName));
    return loadImageWithFilename(Path::join(directory, asIString(locator.img->fileName())));
}

void Loader::loadCursorData(const CString& name, hy::Reference<hyImage::Image>& image,
                            hyLinear::Point2& hotspot) const
{
    // Success means that both the cursor and its image were found, so locator.cursor can be used
    // unchecked. The image file itself may still be missing; image then becomes null while the
    // hotspot is set.
    if (Locator locator(m_libraries); locator.initWithCursor(name)) {
        image = loadImage(locator);
        hotspot = locator.cursor->hotspot();
    }
}

ImageKey Loader::createImageKey(const CString& name, uint64_t size) const
{
    const Locator locator = locate(&Locator::initWithImage, name);
    // Tests the image and not the lookup's result. A library image hides a catalog bitmap of the
    // same name, because the catalogs are asked only when no library image was found.
    return locator.img ? createImageKey(locator, size) : createCatalogImageKey(name);
}

ImageKey Loader::createImageKey(const char* name, uint64_t size) const
{
    // The conversion to CString picks the overload above. Passing the pointer on as it is would
    // select this function again and recurse without end.
    return createImageKey(CString(name), size);
}

ImageKey Loader::createImageKey(const hyOS::Filename& file, uint64_t size) const
{
    return FilenameImageKey::create(file.name(), size);
}

ImageKey Loader::createImageKey(const Locator& locator, uint64_t size) const
{
    return locator.img ? FilenameImageKey::create(getImageFilename(locator), size) : ImageKey();
}

ImageKey Loader::createImageKey(const CString& imageSet, const CString& itemType,
                                uint64_t size) const
{
    Locator locator(m_libraries);
    // A failed lookup needs no test here, since the overload for a Locator gives an empty key when
    // img is null.
    locator.initWithImgSetAndItem(imageSet, itemType);
    return createImageKey(locator, size);
}

ImageKey Loader::createImageKey(const CString& library, const CString& imageLibrary,
                                const CString& image, uint64_t size) const
{
    // Unlike the overload for a single name, this one doesn't turn to the catalogs.
    Locator locator = locate(&Locator::initWithLib, library);
    locator.imgLibName = imageLibrary;
    locator.imgName = image;
    // The order matters: findImg() looks in the image library that findImgLib() has just found,
    // and both need the names set above.
    return locator.findImgLib() && locator.findImg() ? createImageKey(locator, size) : ImageKey();
}

ImageKey Loader::createImageKey(const CString& library, const CString& imageLibrary,
                                hy::Reference<ImageSet> set, const CString& itemType,
                                uint64_t size) const
{
    Locator locator(m_libraries);
    locator.initWithImgSetAndItem(library, imageLibrary, std::move(set), itemType);
    return createImageKey(locator, size);
}

ImageKey Loader::createCatalogImageKey(const CString& name) const
{
    const auto parts = hyUtil::split(name, '/');
    // Exactly two parts are a catalog name: "tools/open" looks for the bitmap "open" in the
    // catalog "tools", while "UI/icons/open" has three parts and gives an empty key.
    const auto catalog = parts.size() == 2 ? findCatalog(parts[0]) : nullptr;
    if (!catalog)
        return {};
    // A bitmap made for the screen's scale is used as it is.
    if (const ImageKey atScreenScale = catalog->findBitmap(parts[1], getScreenScale()))
        return atScreenScale;
    // Otherwise the bitmap for scale 1 is wrapped in a key that scales it, by 2 on a screen of
    // scale 2. On a screen of scale 1 this repeats the lookup above.
    if (const ImageKey unscaled = catalog->findBitmap(parts[1], 1))
        return ProceduralImageKey::create(hy::make<ScaleGenerator>(getScreenScale()), unscaled);
    return {};
}

ImageKey Loader::uiImageResource(const IString& name, uint64_t size) const
{
    return createImageKey(getUIResourcePath().file(name), size);
}

ImageKey Loader::createThumbnailImageKey(const CString& name) const
{
    return createThumbnailImageKey(locate(&Locator::initWithImage, name));
}

ImageKey Loader::createThumbnailImageKey(const Locator& locator) const
{
    const IString file = getImageThumbnailFilename(locator);
    return file.empty() ? ImageKey() : FilenameImageKey::create(file, 0);
}

// The library's type decides between the two roots. isResourceLib() is also false without a
// library, so a Locator that has no lib leads to the application support directory.
IString Loader::libraryDirectory(const Locator& locator) const
{
    const IString name = asIString(locator.libName);
    return locator.isResourceLib() ? getResourcePath(name)
                                   : Path::join(getAppSupportDirectory(), name);
}

IString Loader::getImageFilename(const Locator& locator) const
{
    if (!locator.img)
        return {};
    const IString library = asIString(locator.libName);
    IString candidate;
    // For the library "UI" and the file "open.png", with "fr" as the current locale's folder, this
    // tries the library's own directory, then i18n/fr/UI and then the same below the English
    // folder. The first file that exists wins.
    for (const IString& directory :
         {libraryDirectory(locator), getResourcePath(library, true, false),
          getResourcePath(library, true, true)}) {
        // A localized directory is empty while its string table isn't loaded. Joining it would
        // replace a full path from an earlier round with one that has no directory.
        if (directory.empty())
            continue;
        candidate = Path::join(directory, asIString(locator.img->fileName()));
        if (hyOS::doesFileExist(candidate))
            break;
    }
    // Without a hit this is the last path that was built, so a path that comes back is no proof
    // that the file exists.
    return candidate;
}

IString Loader::getImageFilename(const CString& name) const
{
    return getImageFilename(locate(&Locator::initWithImage, name));
}

IString Loader::getImageThumbnailFilename(const Locator& locator) const
{
    // Thumbnails are optional, and an empty result makes createThumbnailImageKey() return an empty
    // key. The path is built from the library's own directory only, without the localized folders
    // and without a look at the disk.
    if (!locator.img || locator.img->thumbnailFileName().empty())
        return {};
    return Path::join(libraryDirectory(locator), asIString(locator.img->thumbnailFileName()));
}

IString Loader::getImageThumbnailFilename(const CString& name) const
{
    return getImageThumbnailFilename(locate(&Locator::initWithImage, name));
}

CString Loader::getImageResourceName(const CString& prefix, hy::Reference<Image> image) const
{
    // Joins three parts in the form that initWithImage() takes apart: the prefix "UI", the library
    // name "icons" and the image "open" give "UI/icons/open". The image must not be null.
    return prefix + "/" + image->libraryName() + "/" + image->name();
}

} // namespace zoRES
