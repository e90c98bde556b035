/*
 * Lists a directory by walking it afresh on each call, either adding full paths to the caller's
 * vector or returning bare names in a new one.
 */
#include "Resources/Path.h"

#include "Keel/OS/DirectoryIterator.h"

namespace zoRES {

void Path::files(std::vector<hyOS::Filename>& paths) const
{
    for (const auto& entry : hyOS::DirectoryIterator(m_path))
        paths.push_back(entry.path);
}

std::vector<hyString::IString> Path::getFileNames() const
{
    std::vector<hyString::IString> names;
    for (const auto& entry : hyOS::DirectoryIterator(m_path))
        names.push_back(entry.path.basename());
    return names;
}

} // namespace zoRES
