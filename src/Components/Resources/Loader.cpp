/*
 * Keeps the resource libraries and catalogs by name, works out directories and translates texts.
 * Lookups in the libraries go through locate(), which runs a new Locator over m_libraries; each
 * getter then picks the one object that it wants from it, so a lookup that got only part of the
 * way is still of use. Libraries come in through parseLuaFile(), mergeLibrary() or
 * replaceLibrary(). Until loadStringTable() has run, localized paths are empty and translate()
 * gives back its key.
 */
#include "Resources/Loader.h"

#include "Keel/OS/AppMain.h"
#include "Resources/ImageIO.h"
#include "Resources/Lua/LibraryFile.h"
#include "Resources/Messages.h"
#include "Trellis/Environment.h"
#include "Trellis/PropertyList/Reflection.h"
#include "Trellis/PropertyList/Value.h"
#include "Trellis/Services/Registry.h"

#include <algorithm>

namespace zoRES {

using hyString::CString;
using hyString::IString;

namespace {

constexpr wchar_t kEnglish[] = L"en_US";

// The scales that a screen can have. Any script may set the value, and outside these images would
// come out empty, mirrored or too large to make.
constexpr double kMinScreenScale = 0.5;
constexpr double kMaxScreenScale = 8;

// Takes the pointer as an argument because the constructor's initializer list calls it. A null
// ImageIO and one that returns an empty directory end in the same fallback, "Resources" below the
// runtime directory.
IString findResourceDirectory(ImageIO* io)
{
    const IString directory = io ? io->getResourceDirectory() : IString();
    if (!directory.empty())
        return directory;
    return Path::join(hyOS::AppMain::getInstance().getRuntimeDirectory(), L"Resources");
}

double readScreenScale()
{
    hy::Reference<zoPLST::Item> capabilities;
    try {
        // When the conversion throws, capabilities stays null and the lookup below works on a null
        // item.
        if (const auto value = zoSupport::getRegistryKey("zo.NativeUI.deviceCapabilities"))
            capabilities = value.as<hy::Reference<zoPLST::Item>>();
    } catch (const zoRFL::Exception&) {
        // Any script may set the value, and one that is no property list tells nothing.
    }
    const double scale = zoPLST::ConstValue(capabilities)["screenScaleFactor"].asDouble(1);
    // Values outside the range are replaced by 1, not clamped: 2 stays 2, but 0.25 and 10 both
    // give 1. NaN fails both comparisons and so gives 1 too.
    return scale >= kMinScreenScale && scale <= kMaxScreenScale ? scale : 1;
}

bool showsKeysAsTexts()
{
    const char* setting = zoSupport::env(zoSupport::EnvCode::I18nCodes);
    // Only the exact text "1" switches it on. The null test has to come first, since a string_view
    // must not be built from a null pointer.
    return setting && std::string_view(setting) == "1";
}

} // namespace

Loader::Loader(ImageIO* io) : m_io(io), m_resourceDirectory(findResourceDirectory(io)) {}

IString Loader::getResourcePath(const IString& name, bool localized, bool english) const
{
    if (!localized)
        return Path::join(m_resourceDirectory, name);
    // The english flag counts for localized paths only. The folder is named by the table's own
    // locale(): with a table whose locale is "fr", the name "UI" gives i18n/fr/UI below the
    // resource directory.
    const auto& table = english ? m_englishTable : m_localeTable;
    if (!table)
        return {};
    return Path::join(Path::join(getLanguageResourcePath().getPath(), table->locale()), name);
}

IString Loader::getAppSupportDirectory() const
{
    return m_io ? m_io->getAppSupportDirectory() : IString();
}

IString Loader::getDocumentsDirectory() const
{
    return m_io ? m_io->getDocumentsDirectory() : IString();
}

hy::Reference<Library> Loader::parseLuaFile(const hyOS::Filename& file)
{
    // The qualified name is needed: inside this member, a plain parseLuaFile would find the member
    // itself and not the free function that runs the file.
    const auto library = hyOS::doesFileExist(file) ? zoRES::parseLuaFile(file, *this) : nullptr;
    if (library)
        mergeLibrary(library);
    // If a library of this name was registered before, this is the newly parsed object that was
    // handed to merge(), not the registered one. getLibrary() gives the latter.
    return library;
}

// The library must not be null, as its name is read at once. The first library of a name is
// registered as it is; later ones are merged into that object, so references to it stay current.
void Loader::mergeLibrary(hy::Reference<Library> library)
{
    if (const auto registered = getLibrary(library->name()))
        registered->merge(std::move(library));
    else
        replaceLibrary(std::move(library));
}

// Drops the registered object of this name instead of merging into it. Whoever holds a reference
// to the old library keeps the old contents.
void Loader::replaceLibrary(hy::Reference<Library> library)
{
    m_libraries[library->name()] = library;
}

void Loader::removeLibrary(hy::Reference<Library> library)
{
    // Goes by name, not identity: another object registered under the same name is removed as
    // well. An unknown name changes nothing.
    m_libraries.erase(library->name());
}

// The result of the setup step is dropped on purpose. The Locator keeps what it found before a
// miss, and getToolBarLibrary() depends on that to return the library of a toolbar that isn't
// there.
Locator Loader::locate(bool (Locator::*setUp)(const CString&), const CString& name) const
{
    Locator locator(m_libraries);
    (locator.*setUp)(name);
    return locator;
}

hy::Reference<Library> Loader::getLibrary(const CString& name) const
{
    return locate(&Locator::initWithLib, name).lib;
}

hy::Reference<ToolBar> Loader::getToolBar(const CString& name) const
{
    return locate(&Locator::initWithToolBar, name).toolBar;
}

hy::Reference<Image> Loader::getImageFromImageResourceName(const CString& name) const
{
    return locate(&Locator::initWithImage, name).img;
}

hy::Reference<ImageSet> Loader::getImageSet(const CString& library, const CString& imageSet) const
{
    Locator locator = locate(&Locator::initWithLib, library);
    locator.imgSetName = imageSet;
    // Needs lib from the step before and imgSetName. On a miss imgSet stays as the new Locator had
    // it, which is null.
    locator.findImgSet();
    return locator.imgSet;
}

hy::Reference<Library> Loader::getToolBarLibrary(const CString& name) const
{
    return locate(&Locator::initWithToolBar, name).lib;
}

hy::Reference<Library> Loader::getLibraryFromImageResourceName(const CString& name) const
{
    return locate(&Locator::initWithImage, name).lib;
}

void Loader::addCatalog(const CString& name)
{
    if (!findCatalog(name))
        m_catalogs.emplace(name, hy::make<Catalog>(name));
}

hy::Reference<Catalog> Loader::findCatalog(const CString& name) const
{
    return findByName(m_catalogs, name);
}

void Loader::reloadCatalogs()
{
    for (const auto& [name, catalog] : m_catalogs)
        catalog->reload();
    // Sent after the loop, so that a listener that looks into several catalogs finds all of them
    // reloaded.
    zoSupport::broadcast(CatalogsReloadedMsg(this));
}

double Loader::getScreenScale() const
{
    // True for kUnknownScale, which is negative. readScreenScale() returns at least 0.5, so one
    // read is enough until onDeviceCapabilitiesChanged() resets the value.
    if (!(m_screenScale > 0))
        m_screenScale = readScreenScale();
    return m_screenScale;
}

bool Loader::loadStringTable(const IString& locale)
{
    // If English can't be loaded the pointer stays null, and the next call tries again.
    if (!m_englishTable)
        m_englishTable = StringTable::load(*this, kEnglish);
    // English is also the fallback, which is read already.
    m_localeTable = locale == kEnglish ? m_englishTable : StringTable::load(*this, locale);
    // Only a name with exactly one underscore is shortened: "fr_CA" is tried again as "fr", while
    // "fr" and "zh_Hant_TW" are not.
    if (!m_localeTable && std::count(locale.begin(), locale.end(), L'_') == 1)
        m_localeTable = StringTable::load(*this, locale.substr(0, locale.find(L'_')));
    // The previous locale's table is gone by now even on failure; translate() then has only
    // English to look in.
    return static_cast<bool>(m_localeTable);
}

IString Loader::translate(const IString& key) const
{
    if (showsKeysAsTexts())
        return key;
    for (const StringTable* table : {m_localeTable.get(), m_englishTable.get()}) {
        // An empty text counts as missing, so a blank entry in the locale's table falls through to
        // English and at last to the key.
        if (IString text = table ? (*table)[key] : IString(); !text.empty())
            return text;
    }
    return key;
}

} // namespace zoRES
