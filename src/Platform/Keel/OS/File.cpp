#include "Keel/OS/File.h"

#include "Keel/OS/ReadFiles.h"
#include "Keel/OS/Uuid.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace hyOS {
namespace {

hyUtil::Error errorUnless(bool succeeded, const char* action, const Filename& name)
{
    return succeeded ? hyUtil::Error() : fileError(action, name, errno);
}

hyUtil::Error errorOf(std::error_code code, const char* action, const Filename& name)
{
    return code ? fileError(action, name, code.value()) : hyUtil::Error();
}

FileStatus statusOf(const struct stat& info)
{
    FileStatus status;
    status.exists = true;
    status.isFile = S_ISREG(info.st_mode);
    status.isDirectory = S_ISDIR(info.st_mode);
    status.size = static_cast<uint64_t>(info.st_size);
    status.time = info.st_mtime;
    return status;
}

} // namespace

File::~File()
{
    close();
}

hyUtil::Error File::open(Mode mode)
{
    static constexpr const char* kModeLetters[] = {"rb", "wb", "ab", "wbx"};
    if (hyUtil::Error error = close())
        return error;
    m_handle = hyOS::fopen(m_name, kModeLetters[static_cast<int>(mode)]);
    if (isOpen() && mode == Mode::Read)
        recordRead(fileno(m_handle));
    return errorUnless(isOpen(), mode == Mode::Read ? "read" : "write", m_name);
}

hyUtil::Error File::read(void* data, size_t size, size_t* count)
{
    const size_t done = isOpen() && size > 0 ? std::fread(data, 1, size, m_handle) : 0;
    if (count)
        *count = done;
    if (!isOpen())
        return fileError("read", m_name, EBADF);
    if (done > 0 || size == 0)
        return {};
    return std::ferror(m_handle) ? fileError("read", m_name, errno) : endOfStream();
}

hyUtil::Error File::write(const void* data, size_t size, size_t* count)
{
    const size_t done = isOpen() && size > 0 ? std::fwrite(data, 1, size, m_handle) : 0;
    if (count)
        *count = done;
    if (!isOpen())
        return fileError("write", m_name, EBADF);
    return errorUnless(done == size, "write", m_name);
}

hyUtil::Error File::seek(uint64_t offset)
{
    if (!isOpen())
        return fileError("seek in", m_name, EBADF);
    return errorUnless(fseeko(m_handle, static_cast<off_t>(offset), SEEK_SET) == 0, "seek in",
                       m_name);
}

uint64_t File::tell() const
{
    return isOpen() ? static_cast<uint64_t>(std::max<off_t>(ftello(m_handle), 0)) : 0;
}

hyUtil::Error File::sync()
{
    if (!isOpen())
        return fileError("write", m_name, EBADF);
    return errorUnless(std::fflush(m_handle) == 0 && fsync(fileno(m_handle)) == 0, "write", m_name);
}

hyUtil::Error File::close()
{
    std::FILE* handle = std::exchange(m_handle, nullptr);
    return errorUnless(!handle || std::fclose(handle) == 0, "write", m_name);
}

hyUtil::Error File::query(FileStatus& status) const
{
    status = {};
    struct stat info;
    if (stat(m_name.utf8().c_str(), &info) != 0)
        return errorUnless(errno == ENOENT || errno == ENOTDIR, "examine", m_name);
    status = statusOf(info);
    return {};
}

hyUtil::Error File::queryOpen(FileStatus& status) const
{
    status = {};
    struct stat info;
    if (!isOpen())
        return fileError("examine", m_name, EBADF);
    if (fstat(fileno(m_handle), &info) != 0)
        return fileError("examine", m_name, errno);
    status = statusOf(info);
    return {};
}

hyUtil::Error File::readDir(std::vector<Filename>& entries) const
{
    std::vector<Filename> found;
    std::error_code code;
    for (fs::directory_iterator it(m_name.utf8(), code), end; !code && it != end;
         it.increment(code))
        found.emplace_back(it->path().filename().native());
    if (code)
        return hyUtil::Error(kCannotListDirectory, errorOf(code, "list", m_name).message());
    std::sort(found.begin(), found.end());
    entries.insert(entries.end(), found.begin(), found.end());
    return {};
}

hyUtil::Error File::makeDirectoryAll() const
{
    std::error_code code;
    fs::create_directories(m_name.utf8(), code);
    return errorOf(code, "create", m_name);
}

hyUtil::Error File::deleteSelf() const
{
    std::error_code code;
    fs::remove_all(m_name.utf8(), code);
    return errorOf(code, "delete", m_name);
}

hyUtil::Error fileError(const char* action, const Filename& name, int cause)
{
    return hyUtil::Error(hyUtil::Error::kFailure, std::string("Cannot ") + action + " " +
                                                      name.utf8() + ": " +
                                                      std::generic_category().message(cause));
}

hyUtil::Error readFile(const Filename& name, std::string& bytes)
{
    File file(name);
    if (hyUtil::Error error = file.open(File::Mode::Read))
        return error;
    // A large file would otherwise be copied again and again as its buffer grows.
    FileStatus status;
    bytes.clear();
    if (!file.queryOpen(status))
        bytes.reserve(status.size + 1);
    return file.readToEnd(bytes);
}

bool doesFileExist(const Filename& name)
{
    return access(name.utf8().c_str(), F_OK) == 0;
}

hyUtil::Error fileRename(const Filename& from, const Filename& to)
{
    return errorUnless(std::rename(from.utf8().c_str(), to.utf8().c_str()) == 0, "rename", from);
}

hyUtil::Error fileDelete(const Filename& name)
{
    return errorUnless(unlink(name.utf8().c_str()) == 0, "delete", name);
}

std::FILE* fopen(const Filename& name, const char* mode)
{
    return std::fopen(name.utf8().c_str(), (std::string(mode) + "e").c_str());
}

hyString::IString getTempDirectory()
{
    std::error_code code;
    const fs::path directory = fs::temp_directory_path(code);
    return code ? L"/tmp" : hyString::asIString(directory.native());
}

Filename createTmpFilename()
{
    return Filename(getTempDirectory()) / ("layerdesk-" + Uuid().generate().asString());
}

hyUtil::Error createTmpDirectory(Filename& directory)
{
    const Filename path = createTmpFilename();
    directory = {};
    // The name is new, so a directory that is already there is not ours to use.
    if (mkdir(path.utf8().c_str(), S_IRWXU) != 0)
        return fileError("create", path, errno);
    directory = path;
    return {};
}

} // namespace hyOS
