/*
 * Publishes facts about a document header to scripts under fixed names. The properties are
 * registered with getters alone, so scripts can read them but not set them through this table.
 */
#include "Satchel/Exposure.h"

#include "Reflection/Conversions/Foundation.h"
#include "Reflection/ExposeClass.h"

namespace zoPF {

void initializeReflection(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Header> header(database);
    header.propertyGet("initialized", &Header::isInitialized);
    header.propertyGet("magicNumber", &Header::getMagicNumber);
    header.propertyGet("timestamp", &Header::getTimestamp);
    header.propertyGet("previewPNGDataOffset", &Header::getPreviewPNGDataOffset);
    header.propertyGet("previewPNGDataSize", &Header::getPreviewPNGDataSize);
    header.propertyGet("productName", &Header::getProductName);
    header.propertyGet("versionMajor", &Header::getVersionMajor);
    header.propertyGet("versionMinor", &Header::getVersionMinor);
    header.propertyGet("compressed", &Header::isCompressed);
    header.propertyGet("checksummed", &Header::isChecksummed);
    // Static methods need no Header object, so a script can ask for the extension and magic number
    // before it has a document.
    header.staticMethod("getNativeFileExtension", &Header::getNativeFileExtension);
    header.staticMethod("getNativeFileMagicNumber", &Header::getNativeFileMagicNumber);
}

} // namespace zoPF
