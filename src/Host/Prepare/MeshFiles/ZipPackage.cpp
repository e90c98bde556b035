/*
 * Opens a ZIP archive held in memory through libzip and hands out its entries to be read piece by
 * piece. ZipPackage::open has an entry's declared sizes admitted before unpacking starts, and
 * ZipPart::read then holds the unpacked data to that declared size. Failures are thrown as
 * FormatError.
 */
#include "Prepare/MeshFiles/ZipPackage.h"

#include "Keel/String.h"
#include "Prepare/MeshFiles/Parsing.h"

#include <zip.h>

#include <algorithm>

namespace zoPRP {
namespace {

zip_t* openArchive(std::string_view bytes)
{
    // The 0 leaves `bytes` with the caller, uncopied, so they must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!archive) {
        // libzip takes over the source only when the open succeeds.
        zip_source_free(source);
        throw FormatError("it is cut off, damaged or not a ZIP archive");
    }
    return archive;
}

} // namespace

ZipPart::ZipPart(zip_file* file, std::string name, uint64_t size)
    : m_file(file, zip_fclose), m_name(std::move(name)), m_size(size)
{}

size_t ZipPart::read(char* buffer, size_t size)
{
    // The checksum is tested by the read that finds the end.
    const zip_int64_t count = zip_fread(m_file.get(), buffer, size);
    m_read += std::max<zip_int64_t>(count, 0);
    // With 100 bytes declared, both an end after 90 and a 101st byte throw.
    if (count < 0 || m_read > m_size || (count == 0 && m_read != m_size))
        throw FormatError(quoted(m_name) + " is damaged");
    return size_t(count);
}

ZipPackage::ZipPackage(std::string_view bytes)
    : m_archive(openArchive(bytes), zip_discard), m_limit(bytes.size())
{}

ZipPart ZipPackage::open(const std::string& name)
{
    // Steps over one leading slash: "/a/b" is looked up as "a/b".
    const char* path = name.c_str() + hyString::startsWith(name, "/");
    zip_stat_t status;
    if (zip_stat(m_archive.get(), path, ZIP_FL_NOCASE, &status) != 0)
        throw FormatError("the archive lacks " + quoted(name));

    if (const hyUtil::Error refused = m_limit.admit(name, status.comp_size, status.size))
        throw FormatError(refused.message());

    // Opened by index, so this is the very entry whose sizes were admitted.
    zip_file_t* file = zip_fopen_index(m_archive.get(), status.index, 0);
    if (!file)
        throw FormatError(quoted(name) + " cannot be unpacked: " + zip_strerror(m_archive.get()));
    return ZipPart(file, name, status.size);
}

} // namespace zoPRP
