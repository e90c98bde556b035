// The words of an open request: "Application", then "-import" and the path of a local file, or
// the names and values of the items after "///" in an address of the application's own scheme.
#pragma once

#include "Trellis/PropertyList/Item.h"

#include <QUrl>

namespace zoQ {

hy::Reference<zoPLST::Array> commandLineOf(const QUrl& address);

} // namespace zoQ
