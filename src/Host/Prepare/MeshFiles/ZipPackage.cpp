#include "Prepare/MeshFiles/ZipPackage.h"

#include "Keel/String.h"
#include "Prepare/MeshFiles/Parsing.h"

#include <zip.h>

#include <algorithm>

namespace zoPRP {
namespace {

// Model XML shrinks five to ten times, and a plate of whole-number coordinates, the most regular
// that exporters write, a little over eight. Deflate can reach a thousand, which only serves to
// make a small file claim gigabytes. The whole archive is held to the same ratio, so that many
// files cannot add up, nor one stored file of noise raise the allowance of the others.
constexpr uint64_t kMaxCompressionRatio = 50;
// A file this small costs nothing, whatever its ratio.
constexpr uint64_t kHarmlessSize = 1 << 20; // bytes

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

ZipPart::ZipPart(zip_file* file, std::string name, uint64_t size)
    : m_file(file, zip_fclose), m_name(std::move(name)), m_size(size)
{}

size_t ZipPart::read(char* buffer, size_t size)
{
    // The checksum is tested by the read that finds the end.
    const zip_int64_t count = zip_fread(m_file.get(), buffer, size);
    m_read += std::max<zip_int64_t>(count, 0);
    if (count < 0 || m_read > m_size || (count == 0 && m_read != m_size))
        throw FormatError(quoted(m_name) + " is damaged");
    return size_t(count);
}

ZipPackage::ZipPackage(std::string_view bytes)
    : m_archive(openArchive(bytes), zip_discard), m_size(bytes.size())
{}

ZipPart ZipPackage::open(const std::string& name)
{
    const char* path = name.c_str() + hyString::startsWith(name, "/");
    zip_stat_t status;
    if (zip_stat(m_archive.get(), path, ZIP_FL_NOCASE, &status) != 0)
        throw FormatError("the archive lacks " + quoted(name));

    // A compressed size is a claim too, and no file is larger than the archive.
    const uint64_t packed = std::min(status.comp_size, m_size);
    if (status.size > kHarmlessSize + kMaxCompressionRatio * packed)
        throw FormatError(hyString::format(
            "%s claims to unpack %llu bytes to %llu, %llu times as many, which no model does",
            quoted(name).c_str(), (unsigned long long)packed, (unsigned long long)status.size,
            (unsigned long long)(status.size / std::max<uint64_t>(packed, 1))));
    m_claimed += status.size;
    if (m_claimed > kHarmlessSize + kMaxCompressionRatio * m_size)
        throw FormatError(hyString::format(
            "its files claim to unpack to %llu bytes in all, more than %llu times the archive",
            (unsigned long long)m_claimed, (unsigned long long)kMaxCompressionRatio));

    zip_file_t* file = zip_fopen_index(m_archive.get(), status.index, 0);
    if (!file)
        throw FormatError(quoted(name) + " cannot be unpacked: " + zip_strerror(m_archive.get()));
    return ZipPart(file, name, status.size);
}

} // namespace zoPRP
