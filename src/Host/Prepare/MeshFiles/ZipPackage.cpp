#include "Prepare/MeshFiles/ZipPackage.h"

#include "Keel/String.h"
#include "Prepare/MeshFiles/Parsing.h"

#include <zip.h>

namespace zoPRP {
namespace {

// Real models shrink to a tenth or so. Deflate can reach a thousandth, which only serves to make a
// small file fill the memory.
constexpr size_t kMaxCompressionRatio = 200;
constexpr size_t kHarmlessSize = 1 << 20; // bytes
constexpr size_t kChunkSize = 1 << 16;    // bytes

zip_t* openArchive(std::string_view bytes)
{
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!archive) {
        zip_source_free(source);
        throw FormatError("it is cut off, damaged or not a ZIP archive");
    }
    return archive;
}

} // namespace

ZipPackage::ZipPackage(std::string_view bytes)
    : m_archive(openArchive(bytes), zip_discard), m_size(bytes.size())
{}

std::string ZipPackage::read(const std::string& name) const
{
    const char* path = name.c_str() + hyString::startsWith(name, "/");
    zip_stat_t status;
    if (zip_stat(m_archive.get(), path, ZIP_FL_NOCASE, &status) != 0)
        throw FormatError("the archive lacks " + quoted(name));
    if (status.size > kHarmlessSize + kMaxCompressionRatio * m_size)
        throw FormatError(quoted(name) + " claims a size that the archive cannot hold");

    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(m_archive.get(), status.index, 0), zip_fclose);
    if (!file)
        throw FormatError(quoted(name) + " cannot be unpacked: " + zip_strerror(m_archive.get()));

    // Memory is taken only as data comes. The checksum is tested by the read that finds the end.
    std::string bytes;
    char chunk[kChunkSize];
    zip_int64_t count = 0;
    while (bytes.size() <= status.size && (count = zip_fread(file.get(), chunk, kChunkSize)) > 0)
        bytes.append(chunk, size_t(count));
    if (count < 0 || bytes.size() != status.size)
        throw FormatError(quoted(name) + " is damaged");
    return bytes;
}

} // namespace zoPRP
