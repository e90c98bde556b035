// What scripts see of this library. Include it to pass its classes, images or image keys through
// functions of your own.
#pragma once

#include "Resources/ImageIO.h"
#include "Resources/Loader.h"
#include "Resources/Messages.h"
#include "Trellis/Cache/KeyReflection.h"

ZO_REFLECT_CLASS(hyImage::Image, RefCounted);
ZO_REFLECT_CLASS(zoRES::Catalog, RefCounted);
ZO_REFLECT_CLASS(zoRES::CatalogEntry, RefCounted);
ZO_REFLECT_CLASS(zoRES::CatalogFile, RefCounted);
ZO_REFLECT_CLASS(zoRES::ImageIO, Unmanaged);
ZO_REFLECT_CLASS(zoRES::Loader, Unmanaged);
ZO_REFLECT_CLASS(zoRES::ReadResourceFilesMsg, Unmanaged);

namespace zoRFL {

// From a "Key", or from a resource name such as "Support/arrow.png". Null, a key of another kind
// and a name that leads nowhere all give the null key.
void read(Reader& reader, zoRES::ImageKey& key);

} // namespace zoRFL

namespace zoRES {

ImageKey rflStringToImageKey(const hyString::CString& name);

void exposeResources(zoRFL::Database* database);

} // namespace zoRES
