// A tree of resource files packed into one read-only file: bitmaps at several screen scales, Lua
// modules and other data. The build packs one from each folder of resources/catalogs/.
#pragma once

#include "Resources/Catalog/CatalogFile.h"
#include "Resources/Catalog/CatalogIndex.h"
#include "Resources/Images/ImageKey.h"

#include <set>

namespace zoRES {

class Catalog : public hy::ReferenceCount {
public:
    using Entries = std::map<std::string, hy::Reference<CatalogEntry>>;

    // Reads "<fileName>.kres", as the published ImageIO finds it. Without it the catalog is empty.
    explicit Catalog(std::string fileName);

    // Image keys stay valid: each then shows what is stored at its entry's index.
    void reload();
    void deleteContents();

    // As the file gives it.
    std::string name() const { return m_index.name; }
    const Entries& entries() const { return m_index.byPath; }
    hy::Reference<CatalogEntry> findEntry(const std::string& path) const;

    // The key of "bitmaps/<name>", or at scale 2 of "bitmaps-2.0/<name>"; the null key when there
    // is no such entry. The catalog must outlive the key.
    ImageKey findBitmap(const std::string& name, double scale);
    std::string getBitmapDirName() const { return m_bitmapDirName; }
    void setBitmapDirName(const std::string& name) { m_bitmapDirName = name; }

    // No bytes unless all of them can be read.
    void loadPNGData(int index, std::vector<unsigned char>& bytes);

    // One entry is open at a time. For an entry that this catalog does not have, the stream is at
    // its end.
    hyOS::IOStream& openStream(int index);
    hyOS::IOStream& openStream(const hy::Reference<CatalogEntry>& entry);
    void closeStream() { m_file->close(); }

private:
    hy::Reference<CatalogEntry> entryAt(int index) const;

    std::string m_fileName;
    std::string m_bitmapDirName = "bitmaps";
    hy::Reference<CatalogFile> m_file; // Never null; without a path when no file was found.
    CatalogIndex m_index;
    std::set<ImageKey> m_keys; // All that were handed out.
};

} // namespace zoRES
