// Unpacks ZIP archives.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

#include <cstdint>
#include <vector>

struct zip;

namespace hyZip {

class Reader {
public:
    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { close(); }

    hyUtil::Error openZipFile(const hyOS::Filename& archive);

    // Extracts every file below the directory and gives their paths, in the archive's order. An
    // entry that is damaged, or whose name or a link on its way would lead outside, is left out.
    // An archive whose files claim more than its `UnpackLimit` allows is refused whole, before
    // anything is written, and no file is unpacked to more than it claims.
    hyUtil::Error unZipFiles(const hyOS::Filename& directory,
                             std::vector<hyOS::Filename>& extracted);

    void close();

private:
    zip* m_archive = nullptr;
    uint64_t m_archiveBytes = 0;
};

} // namespace hyZip
