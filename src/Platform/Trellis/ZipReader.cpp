#include "Trellis/ZipReader.h"

#include "Keel/OS/File.h"

#include <zip.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace hyZip {

namespace {

constexpr size_t kPieceBytes = 64 * 1024;

// Where a file entry belongs; nothing for a directory or for a name that is not to be trusted.
std::optional<hyOS::Filename> targetOf(const char* entryName, const hyOS::Filename& directory)
{
    const std::string name = hyString::replaceAll(entryName ? entryName : "", "\\", "/");
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return std::nullopt;

    hyOS::Filename target = directory;
    for (const std::string& part : hyUtil::split(name, '/')) {
        if (part.empty() || part == ".")
            continue;
        target = target / part;
        std::error_code absent;
        if (part == ".." || std::filesystem::is_symlink(target.utf8(), absent))
            return std::nullopt;
    }
    return target;
}

bool copy(zip_file_t& entry, hyOS::File& file)
{
    std::array<char, kPieceBytes> piece;
    while (const zip_int64_t count = zip_fread(&entry, piece.data(), piece.size())) {
        if (count < 0 || file.write(piece.data(), static_cast<size_t>(count)))
            return false;
    }
    return !file.close();
}

bool extract(zip_t* archive, zip_uint64_t index, const hyOS::Filename& target)
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
        zip_fopen_index(archive, index, 0), zip_fclose);
    hyOS::File file(target);
    if (!entry || !hyOS::Filename(target.dirname()).makeDir() || file.open(hyOS::File::Mode::Write))
        return false;
    if (copy(*entry, file))
        return true;
    hyOS::fileDelete(target);
    return false;
}

} // namespace

hyUtil::Error Reader::openZipFile(const hyOS::Filename& archive)
{
    close();
    int code = 0;
    m_archive = zip_open(archive.utf8().c_str(), ZIP_RDONLY, &code);
    if (m_archive)
        return {};

    zip_error_t cause;
    zip_error_init_with_code(&cause, code);
    hyUtil::Error error(hyUtil::Error::kFailure,
                        "Cannot open " + archive.utf8() + ": " + zip_error_strerror(&cause));
    zip_error_fini(&cause);
    return error;
}

std::vector<hyOS::Filename> Reader::unZipFiles(const hyOS::Filename& directory)
{
    std::vector<hyOS::Filename> extracted;
    const zip_int64_t count = m_archive ? zip_get_num_entries(m_archive, 0) : 0;
    for (zip_uint64_t index = 0; static_cast<zip_int64_t>(index) < count; ++index) {
        const auto target = targetOf(zip_get_name(m_archive, index, 0), directory);
        if (target && extract(m_archive, index, *target))
            extracted.push_back(*target);
    }
    return extracted;
}

void Reader::close()
{
    if (m_archive)
        zip_discard(std::exchange(m_archive, nullptr));
}

} // namespace hyZip
