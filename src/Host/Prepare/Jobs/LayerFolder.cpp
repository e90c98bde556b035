/*
 * Collects layer images in a staging folder and puts them in the target's place on commit. The
 * constructor resolves the target and chooses where to stage, write adds one file per layer, and
 * commit takes the first way that works: a plain rename when there is no target, an exchange of
 * the two folders, or moving the images over one by one. The destructor then removes whatever the
 * staging folder still holds. Every write must have finished before commit, since the folder
 * changes its place there.
 */
#include "Prepare/Jobs/LayerFolder.h"

#include "Keel/OS/File.h"
#include "Keel/OS/Uuid.h"
#include "Keel/String.h"
#include "Prepare/Failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>

namespace fs = std::filesystem;

namespace zoPRP {
namespace {

constexpr std::string_view kPrefix = "layer-";
constexpr std::string_view kSuffix = ".png";
constexpr int kDigits = 5;

// A folder that happens to be named like an image does not count as one, so it is not removed.
bool isLayerImage(const fs::directory_entry& entry)
{
    return LayerFolder::isImageName(entry.path().filename()) && !entry.is_directory();
}

dev_t deviceOf(const fs::path& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_dev;
}

std::vector<fs::directory_entry> entriesOf(const fs::path& folder)
{
    // The list is complete before the caller renames or removes anything, as changing a folder
    // while iterating over it may skip entries.
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

} // namespace

LayerFolder::LayerFolder(const hyOS::Filename& target, hyOS::StagedPath::Role role) : m_name(target)
{
    std::error_code error;
    // Resolves symbolic links, so that a commit replaces the folder that a link leads to and not
    // the link.
    m_target = fs::weakly_canonical(fs::absolute(target.utf8(), error), error);
    if (error)
        fail(error.value());
    // A path such as "out/" has an empty last part; its parent path is "out" itself, without which
    // the staging folder would land inside the target.
    if (!m_target.has_filename())
        m_target = m_target.parent_path();
    const bool exists = fs::exists(m_target, error);
    if (exists && !fs::is_directory(m_target, error))
        fail(ENOTDIR);
    // An exchange changes the entries of the parent, not the folder's own, so a write-protected
    // target has to be refused here.
    if (exists && access(m_target.c_str(), W_OK) != 0)
        fail(errno);

    // A folder on a device of its own, or in a parent that is not ours, is filled from within.
    const fs::path parent = m_target.parent_path();
    // A rename cannot cross from one device to another, and staging beside the target needs a
    // parent that can be written to.
    const bool within =
        exists && (access(parent.c_str(), W_OK) != 0 || deviceOf(parent) != deviceOf(m_target));
    m_staging = (within ? m_target : parent) / (".layers-" + hyOS::Uuid().generate().asString());
    m_staged = hyOS::StagedPath(
        [&] {
            if (!fs::create_directory(m_staging, error))
                fail(error.value());
            return hyOS::Filename(m_staging.native());
        },
        role);
}

LayerFolder::~LayerFolder()
{
    // After a plain rename nothing is left at this path, which is no error. After an exchange, the
    // links to the kept files go too, but the files live on through their links in the target.
    std::error_code ignored;
    fs::remove_all(m_staging, ignored);
}

std::string LayerFolder::imageName(int layer)
{
    // Layer 42 gives "layer-00042.png". A number above 99999 would come out wider, and isImageName
    // would not recognise it.
    return hyString::format("%s%0*d%s", kPrefix.data(), kDigits, layer, kSuffix.data());
}

bool LayerFolder::isImageName(const std::string& name)
{
    // With the length fixed, the first character after the prefix that is not a digit must be the
    // dot of the suffix.
    return name.size() == kPrefix.size() + kDigits + kSuffix.size() &&
           hyString::startsWith(name, kPrefix) && hyString::endsWith(name, kSuffix) &&
           name.find_first_not_of("0123456789", kPrefix.size()) == kPrefix.size() + kDigits;
}

void LayerFolder::write(int layer, std::string_view bytes) const
{
    std::FILE* file = hyOS::fopen((m_staging / imageName(layer)).string(), "wb");
    if (!file)
        fail(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    // The file is closed even when the write fell short.
    if (std::fclose(file) != 0 || !written)
        fail(errno);
}

void LayerFolder::commit()
{
    // After an exchange, the staging folder holds the old images until the destructor removes it.
    m_staged.commit([&] {
        try {
            if (!fs::exists(m_target))
                fs::rename(m_staging, m_target);
            else if (!exchangeWithTarget())
                moveImagesIntoTarget();
        } catch (const fs::filesystem_error& error) {
            fail(error.code().value());
        }
        return true;
    });
}

// Gives the new folder a link to each of the target's other files, then swaps the two in one step.
// That cannot be done with a folder inside, on every file system, or under our own feet.
bool LayerFolder::exchangeWithTarget() const
{
    std::error_code error;
    if (fs::equivalent(m_target, ".", error))
        return false;
    for (const fs::directory_entry& entry : entriesOf(m_target)) {
        const fs::path twin = m_staging / entry.path().filename();
        // A hard link to a folder fails, and so does one to the staging folder when that lies
        // within the target; commit then moves the images instead. Links already made vanish with
        // the staging folder.
        if (!isLayerImage(entry) && link(entry.path().c_str(), twin.c_str()) != 0)
            return false;
    }
    fs::permissions(m_staging, fs::status(m_target).permissions(), error);
    return renameat2(AT_FDCWD, m_staging.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) == 0;
}

void LayerFolder::moveImagesIntoTarget() const
{
    // The new images go in before old ones are removed. If five layers give way to three, the
    // first three are overwritten and the last two, not in this set, are removed below.
    std::set<fs::path> fresh;
    for (const fs::directory_entry& entry : entriesOf(m_staging)) {
        if (isLayerImage(entry))
            fs::rename(entry, *fresh.insert(m_target / entry.path().filename()).first);
    }
    for (const fs::directory_entry& entry : entriesOf(m_target)) {
        if (isLayerImage(entry) && !fresh.count(entry))
            fs::remove(entry);
    }
}

void LayerFolder::fail(int cause) const
{
    throw Failure(hyOS::fileError("write", m_name, cause).message());
}

} // namespace zoPRP
