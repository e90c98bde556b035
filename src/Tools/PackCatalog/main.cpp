// PackCatalog FOLDER OUTPUT: packs a folder into a resource catalog that is named after it.
// Resources/Catalog/CatalogIndex.h describes the format.
#include "Keel/JSON.h"
#include "Keel/OS/AtomicFile.h"
#include "Keel/OS/DirectoryIterator.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using hyUtil::JSON;

// Turns a failed call into an exception, which ends the packing and reaches the handler in main.
void check(const hyUtil::Error& error)
{
    if (error)
        throw std::runtime_error(error.message());
}

// Appends the files below the folder to `data`, and returns their items.
JSON packContents(const hyOS::Filename& folder, std::string& data)
{
    std::vector<hyOS::Filename> listable;
    // The list goes unused; the call is made for its error, so that an unreadable folder ends the
    // run.
    check(hyOS::File(folder).readDir(listable));

    JSON::Array items;
    for (const auto& entry : hyOS::DirectoryIterator(folder)) {
        JSON::Object item{{"name", hyString::asUTF8(entry.path.basename())}};
        if (entry.isDirectory) {
            item.insert({{"type", "directory"}, {"contents", packContents(entry.path, data)}});
        } else {
            std::string bytes;
            check(hyOS::readFile(entry.path, bytes));
            // The offset is taken before the bytes are appended and counts from the start of all
            // file data, across folders: files of 10 and 5 bytes get offsets 0 and 10.
            item.insert({{"type", "file"}, {"size", bytes.size()}, {"offset", data.size()}});
            data += bytes;
        }
        items.emplace_back(std::move(item));
    }
    return items;
}

std::string packCatalog(const hyOS::Filename& folder)
{
    std::string data;
    // Building the index also fills `data`, so it has to come before the return joins them.
    const std::string index = JSON(JSON::Object{{"name", hyString::asUTF8(folder.basename())},
                                                {"contents", packContents(folder, data)}})
                                  .dump();
    std::string header = "KRES";
    // The index length goes lowest byte first: 300 becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        header += static_cast<char>(index.size() >> shift);
    return header + index + data;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        if (argc != 3)
            throw std::runtime_error("Usage: PackCatalog FOLDER OUTPUT");
        // The catalog is complete in memory before the output is touched.
        check(hyOS::writeFile(argv[2], packCatalog(argv[1])));
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return EXIT_FAILURE;
    }
}
