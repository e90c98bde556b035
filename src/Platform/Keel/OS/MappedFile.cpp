#include "Keel/OS/MappedFile.h"

#include "Keel/OS/File.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hyOS {

MappedFile::~MappedFile()
{
    unmap();
}

hyUtil::Error MappedFile::open(const Filename& name)
{
    unmap();
    m_copy.clear();
    m_bytes = {};

    // An empty file, a pipe, a directory: reading tells which, and fails as it should. Opening a
    // pipe twice would wait for a second writer, so the path is looked at first.
    struct stat status {};
    if (stat(name.utf8().c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return read(name);

    const int handle = ::open(name.utf8().c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return fileError("read", name, errno);
    // The pages are read in at once, since the whole file is about to be parsed.
    void* mapping = fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0
                        ? mmap(nullptr, size_t(status.st_size), PROT_READ,
                               MAP_PRIVATE | MAP_POPULATE, handle, 0)
                        : MAP_FAILED;
    ::close(handle);
    if (mapping == MAP_FAILED)
        return read(name);
    m_mapping = mapping;
    m_mappedSize = size_t(status.st_size);
    m_bytes = {static_cast<const char*>(mapping), m_mappedSize};
    return {};
}

hyUtil::Error MappedFile::read(const Filename& name)
{
    if (hyUtil::Error error = readFile(name, m_copy))
        return error;
    m_bytes = m_copy;
    return {};
}

void MappedFile::unmap()
{
    if (m_mapping)
        munmap(m_mapping, m_mappedSize);
    m_mapping = nullptr;
    m_mappedSize = 0;
}

} // namespace hyOS
