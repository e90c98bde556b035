// Unpacks ZIP archives.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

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

    // Extracts every file below the directory and returns their paths, in the archive's order. An
    // entry that is damaged, or whose name or a link on its way would lead outside, is left out.
    std::vector<hyOS::Filename> unZipFiles(const hyOS::Filename& directory);

    void close();

private:
    zip* m_archive = nullptr;
};

} // namespace hyZip
