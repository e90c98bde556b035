// The table of contents of a resource catalog, and the layout of its ".kres" file:
//
//     4 bytes   reserved
//     4 bytes   N, little-endian
//     N bytes   JSON: {"name": ..., "contents": [item, ...]}
//     the data of the files
//
// An item is {"name", "type": "file", "size", "offset"}, the offset counted from the start of the
// data, or has any other "type" and is a directory with "contents" of its own.
#pragma once

#include "Resources/Catalog/CatalogEntry.h"

#include <map>
#include <vector>

namespace zoRES {

class CatalogFile;

struct CatalogIndex {
    // Empty when the header is damaged. A fault further on ends the reading, and the entries
    // before it stay.
    static CatalogIndex read(CatalogFile& file);

    std::string name;
    std::vector<hy::Reference<CatalogEntry>> byIndex;
    // Of two entries with one path, this has the first.
    std::map<std::string, hy::Reference<CatalogEntry>> byPath;
};

} // namespace zoRES
