#include "Resources/Catalog/CatalogIndex.h"

#include "Resources/Catalog/CatalogFile.h"
#include "Trellis/PropertyList/JSON.h"
#include "Trellis/PropertyList/Value.h"

#include <optional>

namespace zoRES {

namespace {

constexpr uint64_t kHeaderSize = 8; // bytes
constexpr int kMaxDirectoryDepth = 64;

std::optional<std::string> readIndexText(CatalogFile& file, uint64_t fileSize)
{
    unsigned char header[kHeaderSize];
    if (file.open(0, CatalogFile::kUnbounded) || file.readExactly(header, sizeof header))
        return std::nullopt;
    const uint64_t length = uint64_t{header[4]} | uint64_t{header[5]} << 8 |
                            uint64_t{header[6]} << 16 | uint64_t{header[7]} << 24;
    if (kHeaderSize + length > fileSize)
        return std::nullopt;
    std::string text(length, '\0');
    if (file.readExactly(text.data(), text.size()))
        return std::nullopt;
    return text;
}

// Each step returns false for a fault, which ends the walk.
struct IndexWalk {
    bool addDirectory(const zoPLST::ConstValue& directory, const std::string& path, int depth)
    {
        const auto contents = zoPLST::asArray(directory["contents"].item());
        if (!contents || depth > kMaxDirectoryDepth)
            return false;
        for (const auto& item : *contents) {
            if (!addItem(item, path, depth))
                return false;
        }
        return true;
    }

    bool addItem(const zoPLST::ConstValue& item, const std::string& dir, int depth)
    {
        std::string name;
        std::string type;
        if (!zoPLST::convert(name, item["name"].item()) ||
            !zoPLST::convert(type, item["type"].item()))
            return false;
        const std::string path = dir.empty() ? name : dir + "/" + name;
        if (type != "file")
            return addDirectory(item, path, depth + 1);

        const auto offset = byteCount(item["offset"], dataSize);
        const auto size = offset ? byteCount(item["size"], dataSize - *offset) : std::nullopt;
        if (!size)
            return false;
        const auto entry = hy::make<CatalogEntry>(dir, name, *size, dataStart + *offset,
                                                  static_cast<int>(index.byIndex.size()));
        index.byIndex.push_back(entry);
        index.byPath.emplace(path, entry);
        return true;
    }

    static std::optional<uint64_t> byteCount(const zoPLST::ConstValue& number, uint64_t limit)
    {
        const double count = number.asDouble(-1);
        if (count >= 0 && count < static_cast<double>(limit) + 1)
            return static_cast<uint64_t>(count);
        return std::nullopt;
    }

    CatalogIndex& index;
    uint64_t dataStart;
    uint64_t dataSize;
};

} // namespace

CatalogIndex CatalogIndex::read(CatalogFile& file)
{
    const uint64_t fileSize = file.size();
    const auto text = readIndexText(file, fileSize);
    file.close();

    CatalogIndex index;
    if (text) {
        const zoPLST::ConstValue root = zoPLST::convertFromJSON(*text);
        const uint64_t dataStart = kHeaderSize + text->size();
        index.name = root["name"].asString();
        IndexWalk{index, dataStart, fileSize - dataStart}.addDirectory(root, "", 0);
    }
    return index;
}

} // namespace zoRES
