/*
 * Opens an archive through libzip and unpacks it in two passes: the first reads what each entry
 * claims and puts it before the UnpackLimit, the second writes files. The size that openZipFile
 * reads from disk sets the bound for unZipFiles, so opening comes first. A refused claim ends the
 * call with an error, while an entry that fails to unpack is skipped and the rest go on.
 */
#include "Trellis/ZipReader.h"

#include "Keel/OS/File.h"
#include "Trellis/UnpackLimit.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace hyZip {

namespace {

constexpr size_t kPieceBytes = 64 * 1024;
// An entry is judged by these before it is unpacked.
constexpr zip_uint64_t kClaims = ZIP_STAT_INDEX | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;

// Where a file entry belongs; nothing for a directory or for a name that is not to be trusted.
std::optional<hyOS::Filename> targetOf(const char* entryName, const hyOS::Filename& directory)
{
    // Backslashes become slashes first, so that "a\..\b" is split into parts and its ".." is
    // found.
    const std::string name = hyString::replaceAll(entryName ? entryName : "", "\\", "/");
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return std::nullopt;

    hyOS::Filename target = directory;
    for (const std::string& part : hyUtil::split(name, '/')) {
        if (part.empty() || part == ".")
            continue;
        // Each step of the path is tested as it grows, the last one too, so an existing link is
        // neither followed nor written through. The error code keeps a path that does not exist
        // yet from throwing; it counts as no link.
        target = target / part;
        std::error_code absent;
        if (part == ".." || std::filesystem::is_symlink(target.utf8(), absent))
            return std::nullopt;
    }
    return target;
}

// An entry that brings more than it claimed is damaged.
bool copy(zip_file_t& entry, uint64_t claimed, hyOS::File& file)
{
    std::array<char, kPieceBytes> piece;
    uint64_t written = 0;
    while (const zip_int64_t count = zip_fread(&entry, piece.data(), piece.size())) {
        // A read error gives a negative count, which must not be added to the unsigned total; the
        // next line then rejects it. The total is compared before writing, so a piece that passes
        // the claim never reaches the file.
        written += static_cast<uint64_t>(std::max<zip_int64_t>(count, 0));
        if (count < 0 || written > claimed || file.write(piece.data(), static_cast<size_t>(count)))
            return false;
    }
    // Closing can fail as well, and then the file does not count as written.
    return !file.close();
}

bool extract(zip_t* archive, const zip_stat_t& status, const hyOS::Filename& target)
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
        zip_fopen_index(archive, status.index, 0), zip_fclose);
    hyOS::File file(target);
    // The folder has to exist before the file can be opened. A failure up to here returns without
    // the deletion below, as nothing has been written yet.
    if (!entry || !hyOS::Filename(target.dirname()).makeDir() || file.open(hyOS::File::Mode::Write))
        return false;
    if (copy(*entry, status.size, file))
        return true;
    // Takes away the part that was written, so that no truncated file stays behind.
    hyOS::fileDelete(target);
    return false;
}

} // namespace

hyUtil::Error Reader::openZipFile(const hyOS::Filename& archive)
{
    // A reader can be used again: the archive it held is let go first.
    close();
    int code = 0;
    m_archive = zip_open(archive.utf8().c_str(), ZIP_RDONLY, &code);
    if (m_archive) {
        std::error_code unknown;
        m_archiveBytes = std::filesystem::file_size(archive.utf8(), unknown);
        if (!unknown)
            return {};
        close();
        return {hyUtil::Error::kFailure,
                "Cannot open " + archive.utf8() + ": " + unknown.message()};
    }

    zip_error_t cause;
    zip_error_init_with_code(&cause, code);
    hyUtil::Error error(hyUtil::Error::kFailure,
                        "Cannot open " + archive.utf8() + ": " + zip_error_strerror(&cause));
    zip_error_fini(&cause);
    return error;
}

hyUtil::Error Reader::unZipFiles(const hyOS::Filename& directory,
                                 std::vector<hyOS::Filename>& extracted)
{
    extracted.clear();
    const zip_int64_t count = m_archive ? zip_get_num_entries(m_archive, 0) : 0;
    std::vector<zip_stat_t> entries;
    UnpackLimit limit(m_archiveBytes);
    for (zip_uint64_t index = 0; static_cast<zip_int64_t>(index) < count; ++index) {
        zip_stat_t status;
        // An entry without its claims is damaged, and left out as the rest of the damage is.
        if (zip_stat_index(m_archive, index, 0, &status) != 0 ||
            (status.valid & kClaims) != kClaims)
            continue;
        // Admitting every entry before the first is extracted is what lets a refusal leave the
        // disk untouched. Merging the two loops would break that.
        if (hyUtil::Error refused =
                limit.admit(status.name ? status.name : "", status.comp_size, status.size))
            return refused;
        entries.push_back(status);
    }

    for (const zip_stat_t& status : entries) {
        const auto target = targetOf(status.name, directory);
        if (target && extract(m_archive, status, *target))
            extracted.push_back(*target);
    }
    return {};
}

void Reader::close()
{
    // Discarding closes the archive without writing to it. The pointer is cleared, so a second
    // call, such as the destructor's, does nothing.
    if (m_archive)
        zip_discard(std::exchange(m_archive, nullptr));
}

} // namespace hyZip
