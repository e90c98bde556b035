#include "Keel/OS/DirectoryIterator.h"

namespace hyOS {

DirectoryIterator::DirectoryIterator(const Filename& directory)
{
    std::vector<Filename> names;
    File(directory).readDir(names);
    for (const Filename& name : names) {
        Entry& entry = m_entries.emplace_back();
        entry.path = directory / name;
        File(entry.path).query(entry);
    }
}

} // namespace hyOS
