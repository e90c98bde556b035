// The document as a ".3ld" file. An error names the file and the cause.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"
#include "Raster/Image.h"
#include "Scene/Document.h"

namespace zoDMD {

// A failure leaves an earlier file as it was. Without a preview the file gets a blank one.
hyUtil::Error saveDocument(Document& document, const hyOS::Filename& file,
                           hy::Reference<hyImage::Image> preview = nullptr);

// Replaces the document's contents and history, but only once the whole file has been read.
hyUtil::Error openDocument(Document& document, const hyOS::Filename& file);

} // namespace zoDMD
