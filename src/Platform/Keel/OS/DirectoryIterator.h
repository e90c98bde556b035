// The entries of one directory, sorted by name:
//
//     for (const auto& entry : hyOS::DirectoryIterator(directory))
//         if (entry.isFile)
//             load(entry.path);
#pragma once

#include "Keel/OS/File.h"

#include <vector>

namespace hyOS {

// Lists the directory once, so entries may be deleted on the way. A directory that cannot be listed
// has no entries; File::readDir tells why.
class DirectoryIterator {
public:
    struct Entry : FileStatus {
        Filename path; // the directory joined with the entry's name
    };

    explicit DirectoryIterator(const Filename& directory);

    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace hyOS
