// The resource service: knows where the resources lie, holds the catalogs, resource libraries and
// string tables, and turns names into images and texts. There is one, found in the service
// registry, for the user-interface thread. It only reads; what is missing gives false, null or "".
#pragma once

#include "Resources/Catalog/Catalog.h"
#include "Resources/Library/Locator.h"
#include "Resources/Path.h"
#include "Resources/StringTable.h"

namespace zoRES {

class ImageIO;

class Loader {
public:
    using CString = hyString::CString;
    using IString = hyString::IString;

    explicit Loader(ImageIO* io);
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;
    virtual ~Loader() = default;

    // The resource directory stays what it was.
    void setImageIO(ImageIO* io) { m_io = io; }

    // Directories. None of them has to exist.

    IString getResourceDirectory() const { return m_resourceDirectory; }
    // A localized path lies in the folder of the current locale or of English, and is empty while
    // that string table is not loaded.
    IString getResourcePath(const IString& name, bool localized = false,
                            bool english = false) const;
    IString getAppSupportDirectory() const;
    IString getDocumentsDirectory() const;

    Path getUIResourcePath() const { return folder(L"UI"); }
    Path getToolImageResourcePath() const { return folder(L"Tools"); }
    Path getManipulatorImageResourcePath() const { return folder(L"MNP"); }
    Path getDMDResourcePath() const { return folder(L"DMD"); }
    Path getSceneviewImageResourcePath() const { return folder(L"DMG"); }
    Path getMaterialsResourcePath() const { return folder(L"MAT"); }
    Path getHUDResourcePath() const { return folder(L"HUD"); }
    Path getLuaResourcePath() const { return folder(L"Lua"); }
    Path getFormsResourcePath() const { return folder(L"media/Library/Forms"); }
    Path getPartsResourcePath() const { return folder(L"media/Library/Parts"); }
    Path getStampsResourcePath() const { return folder(L"media/Library/Stamps"); }
    Path getHelpResourcePath() const { return folder(L"media/Help"); }
    Path getTutorialsResourcePath() const { return folder(L"media/Help/Tutorials"); }
    Path getRESResourcePath() const { return folder(L"Resources"); }
    Path getLanguageResourcePath() const { return folder(L"i18n"); }

    // Images, read at once. True when the file exists, even if it cannot be read and gives null.

    bool imageResource(const IString& path, hy::Reference<hyImage::Image>& image) const;
    bool imageResource(const IString& name, hy::Reference<hyImage::Image>& image,
                       const IString& directory) const;
    bool toolImageResource(const IString& name, hy::Reference<hyImage::Image>& image) const;
    hy::Reference<hyImage::Image> loadImageWithFilename(const IString& path) const;
    // From the resource directory alone, without the fallbacks of getImageFilename().
    hy::Reference<hyImage::Image> loadImage(const Locator& locator) const;
    // Leaves both alone when the name is not a cursor's.
    void loadCursorData(const CString& name, hy::Reference<hyImage::Image>& image,
                        hyLinear::Point2& hotspot) const;

    // Image keys. `size` is the number of bytes that the cache assumes for a file's image.

    // An image of a resource library, or else "<catalog>/<bitmap>" at the screen's scale.
    ImageKey createImageKey(const CString& name, uint64_t size) const;
    ImageKey createImageKey(const char* name, uint64_t size) const;
    ImageKey createImageKey(const hyOS::Filename& file, uint64_t size) const;
    ImageKey createImageKey(const Locator& locator, uint64_t size) const;
    ImageKey createImageKey(const CString& imageSet, const CString& itemType, uint64_t size) const;
    ImageKey createImageKey(const CString& library, const CString& imageLibrary,
                            const CString& image, uint64_t size) const;
    ImageKey createImageKey(const CString& library, const CString& imageLibrary,
                            hy::Reference<ImageSet> set, const CString& itemType,
                            uint64_t size) const;
    ImageKey uiImageResource(const IString& name, uint64_t size) const;
    ImageKey createThumbnailImageKey(const CString& name) const;
    ImageKey createThumbnailImageKey(const Locator& locator) const;

    // The first that exists of the library's own file, the current locale's and the English one;
    // else the last of them.
    IString getImageFilename(const Locator& locator) const;
    IString getImageFilename(const CString& name) const;
    IString getImageThumbnailFilename(const Locator& locator) const;
    IString getImageThumbnailFilename(const CString& name) const;
    CString getImageResourceName(const CString& prefix, hy::Reference<Image> image) const;

    // Resource libraries.

    // Reads a description and merges it in.
    hy::Reference<Library> parseLuaFile(const hyOS::Filename& file);
    void mergeLibrary(hy::Reference<Library> library);
    void replaceLibrary(hy::Reference<Library> library);
    void removeLibrary(hy::Reference<Library> library);

    hy::Reference<Library> getLibrary(const CString& name) const;
    hy::Reference<ToolBar> getToolBar(const CString& name) const;
    hy::Reference<Image> getImageFromImageResourceName(const CString& name) const;
    hy::Reference<ImageSet> getImageSet(const CString& library, const CString& imageSet) const;
    // These two find the library even when the toolbar or the image is missing from it.
    hy::Reference<Library> getToolBarLibrary(const CString& name) const;
    hy::Reference<Library> getLibraryFromImageResourceName(const CString& name) const;

    // Catalogs.

    // A catalog without a file is added all the same, empty. One that is already there stays.
    void addCatalog(const CString& name);
    hy::Reference<Catalog> findCatalog(const CString& name) const;
    const NameMap<Catalog>& getCatalogs() const { return m_catalogs; }
    // In place; then broadcasts CatalogsReloadedMsg.
    void reloadCatalogs();

    // Device pixels to a logical pixel, from the registry; remembered until the next change.
    double getScreenScale() const;
    void onDeviceCapabilitiesChanged() { m_screenScale = kUnknownScale; }

    // Texts.

    // Loads English too, once. For want of "fr_CA" any French will do.
    bool loadStringTable(const IString& locale);
    // The locale's text, else the English one, else the key.
    IString translate(const IString& key) const;

private:
    static constexpr double kUnknownScale = -1;

    Path folder(const IString& name) const { return Path(getResourcePath(name)); }
    IString libraryDirectory(const Locator& locator) const;
    ImageKey createCatalogImageKey(const CString& name) const;
    Locator locate(bool (Locator::*setUp)(const CString&), const CString& name) const;

    ImageIO* m_io;
    IString m_resourceDirectory;
    mutable double m_screenScale = kUnknownScale;
    NameMap<Library> m_libraries;
    NameMap<Catalog> m_catalogs;
    hy::Reference<StringTable> m_englishTable;
    hy::Reference<StringTable> m_localeTable;
};

} // namespace zoRES
