#include "Keel/OS/ReadFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <mutex>
#include <set>
#include <tuple>
#include <utility>

namespace hyOS {
namespace {

// Enough for the handles of the common file systems, which take 8 to 40 bytes.
constexpr unsigned kHandleBytes = 128;

struct Record {
    std::mutex mutex;
    std::set<FileIdentity> read;
    std::set<FileIdentity> own;
};

// Imports run on worker threads. The record is never destroyed, so that a thread that reads as the
// program ends still finds it.
Record& record()
{
    static Record* const theRecord = new Record;
    return *theRecord;
}

// `directory` and `path` as statx and name_to_handle_at take them; `flags` is AT_EMPTY_PATH for
// the descriptor itself, or 0 to follow links. `mode`, if given, tells what kind of file it is.
std::optional<FileIdentity> identityAt(int directory, const char* path, int flags,
                                       mode_t* mode = nullptr)
{
    struct statx status {};
    if (statx(directory, path, flags, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0)
        return std::nullopt;
    if (mode)
        *mode = status.stx_mode;
    FileIdentity identity;
    identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    identity.inode = status.stx_ino;
    if (status.stx_mask & STATX_BTIME)
        identity.born = {status.stx_btime.tv_sec, status.stx_btime.tv_nsec};

    alignas(file_handle) unsigned char buffer[sizeof(file_handle) + kHandleBytes] = {};
    auto* handle = reinterpret_cast<file_handle*>(buffer);
    handle->handle_bytes = kHandleBytes;
    int mount = 0;
    const int handleFlags = flags == AT_EMPTY_PATH ? AT_EMPTY_PATH : AT_SYMLINK_FOLLOW;
    if (name_to_handle_at(directory, path, handle, &mount, handleFlags) == 0) {
        const auto* type = reinterpret_cast<const char*>(&handle->handle_type);
        identity.handle.assign(type, sizeof handle->handle_type);
        identity.handle.append(reinterpret_cast<const char*>(handle->f_handle),
                               handle->handle_bytes);
    }
    return identity;
}

} // namespace

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return std::tie(device, inode, born, handle) ==
           std::tie(other.device, other.inode, other.born, other.handle);
}

bool FileIdentity::operator<(const FileIdentity& other) const
{
    return std::tie(device, inode, born, handle) <
           std::tie(other.device, other.inode, other.born, other.handle);
}

std::optional<FileIdentity> identityOf(const Filename& name)
{
    if (name.empty())
        return std::nullopt;
    return identityAt(AT_FDCWD, name.utf8().c_str(), 0);
}

std::optional<FileIdentity> identityOf(int descriptor)
{
    return identityAt(descriptor, "", AT_EMPTY_PATH);
}

void recordRead(int descriptor)
{
    mode_t mode = 0;
    const auto identity = identityAt(descriptor, "", AT_EMPTY_PATH, &mode);
    if (!identity || !S_ISREG(mode))
        return;
    Record& files = record();
    const std::lock_guard lock(files.mutex);
    if (!files.own.count(*identity))
        files.read.insert(*identity);
}

void markAsOwn(const Filename& name)
{
    if (const auto identity = identityOf(name)) {
        Record& files = record();
        const std::lock_guard lock(files.mutex);
        files.own.insert(*identity);
    }
}

void recordReplacement(const std::optional<FileIdentity>& replaced, const Filename& name)
{
    if (!replaced)
        return;
    const auto identity = identityOf(name);
    Record& files = record();
    const std::lock_guard lock(files.mutex);
    if (identity && files.read.count(*replaced))
        files.read.insert(*identity);
}

bool hasBeenRead(const FileIdentity& file)
{
    Record& files = record();
    const std::lock_guard lock(files.mutex);
    return files.read.count(file) > 0;
}

} // namespace hyOS
