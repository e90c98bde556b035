#include "Resources/Exposure.h"

#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Reflection/Exposures/Foundation.h"
#include "Resources/Images/FilenameImageKeyData.h"
#include "Resources/Images/UniqueImageKeyData.h"

namespace {

using AnyKey = hyKRCache::Key<hyKRCache::KeyData>;

} // namespace

void zoRFL::read(Reader& reader, zoRES::ImageKey& key)
{
    if (reader.isString())
        key = zoRES::rflStringToImageKey(reader.readString());
    else if (const AnyKey* any = reader.readPointer<AnyKey>())
        key = zoRES::ImageKey::cast(*any);
    else
        key = {};
}

namespace zoRES {

using hyString::CString;
using hyString::IString;
using zoRFL::Database;
using zoRFL::ExposeClass;
using zoRFL::ExposeFunction;

namespace {

void exposeCatalogs(Database* database)
{
    using EntryReference = hy::Reference<CatalogEntry>;

    ExposeClass<Catalog> catalog(database);
    catalog.constructor<CString>("new");
    catalog.method("reload", &Catalog::reload);
    catalog.propertyGet("name", &Catalog::name);
    catalog.property("bitmapDirectoryName", &Catalog::getBitmapDirName, &Catalog::setBitmapDirName);
    // A copy, since a script may reload the catalog in the middle of its loop.
    catalog.iterator("entries", [](const Catalog& self) { return self.entries(); });
    catalog.method("findEntry", &Catalog::findEntry);
    catalog.method("openStream",
                   [](Catalog& self, EntryReference entry) { return &self.openStream(entry); });
    catalog.method("closeStream", &Catalog::closeStream);

    ExposeClass<CatalogEntry> entry(database);
    entry.propertyGet("dir", &CatalogEntry::dir);
    entry.propertyGet("name", &CatalogEntry::name);
    entry.propertyGet("size", &CatalogEntry::size);
    entry.propertyGet("offset", &CatalogEntry::offset);
    entry.propertyGet("index", &CatalogEntry::index);

    ExposeClass<CatalogFile>{database};
}

void exposeLoader(Database* database)
{
    ExposeClass<Loader> loader(database);
    loader.propertyGet("resourceDirectory", &Loader::getResourceDirectory);
    loader.propertyGet("appSupportDirectory", &Loader::getAppSupportDirectory);
    loader.propertyGet("screenScale", &Loader::getScreenScale);
    loader.method("addCatalog", &Loader::addCatalog);
    loader.method("findCatalog", &Loader::findCatalog);
    loader.iterator("catalogs", &Loader::getCatalogs);
    loader.method("reloadCatalogs", &Loader::reloadCatalogs);
    loader.method("onDeviceCapabilitiesChanged", &Loader::onDeviceCapabilitiesChanged);
    loader.method("createImageKey", [](const Loader& self, const CString& name, uint64_t size) {
        return self.createImageKey(name, size);
    });
}

void exposeImageIO(Database* database)
{
    ExposeClass<ImageIO> io(database);
    io.getClass()->setHasHiddenSubclasses();
    io.propertyGet("bundleDirectory", &ImageIO::getBundleDirectory);
    io.propertyGet("resourceDirectory", &ImageIO::getResourceDirectory);
    io.propertyGet("documentsDirectory", &ImageIO::getDocumentsDirectory);
    io.propertyGet("appSupportDirectory", &ImageIO::getAppSupportDirectory);
    io.propertyGet("temporaryDirectory", &ImageIO::getTemporaryDirectory);
    io.propertyGet("prefsDirectory", &ImageIO::getPrefsDirectory);
    io.method("save", &ImageIO::save);
}

void exposeImages(Database* database)
{
    // Scripts only pass these two along.
    ExposeClass<AnyKey>{database};
    ExposeClass<hyImage::Image>{database};

    ExposeFunction(database, "zoRES::FilenameImageKey")
        .function("create", [](const IString& path) { return FilenameImageKey::create(path, 0); })
        .function("createWithAssumedSize", [](const IString& path, uint64_t size) {
            return FilenameImageKey::create(path, size);
        });
    ExposeFunction(database, "zoRES::UniqueImageKey")
        .function("create", [](hy::Reference<hyImage::Image> image) {
            return UniqueImageKey::create(image);
        });
}

} // namespace

ImageKey rflStringToImageKey(const CString& name)
{
    const auto* loader = zoSupport::ci().find<Loader>();
    return loader ? loader->createImageKey(name, 0) : ImageKey();
}

void exposeResources(Database* database)
{
    exposeCatalogs(database);
    exposeLoader(database);
    exposeImageIO(database);
    exposeImages(database);
    ExposeFunction(database, "zoRES").function("tr", &tr);
    ExposeClass<ReadResourceFilesMsg>(database).propertyGet("loader",
                                                            &ReadResourceFilesMsg::loader);
}

} // namespace zoRES
