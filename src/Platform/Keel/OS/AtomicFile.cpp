#include "Keel/OS/AtomicFile.h"

#include "Keel/OS/ReadFiles.h"
#include "Keel/OS/Uuid.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace hyOS {
namespace {

Filename resolveLinks(const Filename& name)
{
    std::error_code code;
    const fs::path resolved = fs::canonical(name.utf8(), code);
    return code ? name : Filename(resolved.native());
}

Filename chooseWorkingName(const Filename& destination)
{
    FileStatus status;
    File(destination).query(status);
    if (destination.empty() || (status.exists && !status.isFile))
        return destination;
    const std::string name = "." + Uuid().generate().asString() + ".tmp";
    return fs::path(destination.utf8()).replace_filename(name).native();
}

// Some file systems have no permissions; that is no reason to fail.
void copyPermissions(const Filename& from, const Filename& to)
{
    std::error_code code;
    const fs::file_status status = fs::status(from.utf8(), code);
    if (!code)
        fs::permissions(to.utf8(), status.permissions(), code);
}

} // namespace

AtomicFile::AtomicFile(const Filename& target, StagedPath::Role role)
    : m_target(target), m_destination(resolveLinks(target)),
      m_file(chooseWorkingName(m_destination))
{
    // A rename would get past the write protection of the target.
    if (access(m_destination.utf8().c_str(), W_OK) != 0 && errno != ENOENT) {
        m_status = fileError("write", m_target, errno);
        return;
    }
    if (!writesBeside()) {
        keep(m_file.open(File::Mode::Write));
        return;
    }
    m_staged = StagedPath(
        [&] { return keep(m_file.open(File::Mode::Create)) ? Filename() : workingName(); }, role);
    if (!m_status)
        copyPermissions(m_destination, workingName());
}

AtomicFile::~AtomicFile()
{
    if (!m_committed && writesBeside())
        fileDelete(workingName());
}

hyUtil::Error AtomicFile::write(const void* data, size_t size, size_t* count)
{
    if (count)
        *count = 0;
    return m_status ? m_status : keep(m_file.write(data, size, count));
}

hyUtil::Error AtomicFile::read(void*, size_t, size_t* count)
{
    if (count)
        *count = 0;
    return fileError("read", m_target, EBADF);
}

hyUtil::Error AtomicFile::seek(uint64_t offset)
{
    return m_status ? m_status : keep(m_file.seek(offset));
}

hyUtil::Error AtomicFile::commit()
{
    if (m_status || m_committed)
        return m_status;
    // Waiting for the disk is slow, and only needed where a power cut could cost an older file.
    if (writesBeside() && doesFileExist(m_destination) && keep(m_file.sync()))
        return m_status;
    if (keep(m_file.close()))
        return m_status;
    const std::optional<FileIdentity> replaced = identityOf(m_destination);
    if (writesBeside() &&
        !m_staged.commit([&] { return !keep(fileRename(workingName(), m_destination)); }))
        return m_status;
    recordReplacement(replaced, m_destination);
    m_committed = true;
    return {};
}

// The user has never heard of the working file, so a failure is reported for the target.
const hyUtil::Error& AtomicFile::keep(const hyUtil::Error& error)
{
    if (error) {
        std::string message = error.message();
        const std::string& working = workingName().utf8();
        if (const size_t at = message.rfind(working + ": "); at != std::string::npos)
            message.replace(at, working.size(), m_target.utf8());
        m_status = hyUtil::Error(error.num(), message);
    }
    return m_status;
}

hyUtil::Error writeFile(const Filename& name, std::string_view bytes)
{
    AtomicFile file(name);
    file.write(bytes);
    return file.commit();
}

} // namespace hyOS
