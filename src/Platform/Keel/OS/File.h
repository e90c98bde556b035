// Files and directories on disk. Every error names the path and the cause, fit to show to a user.
// To replace a file, use AtomicFile.
#pragma once

#include "Keel/OS/Filename.h"
#include "Keel/OS/IOStream.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace hyOS {

struct FileStatus {
    bool exists = false;
    bool isFile = false;
    bool isDirectory = false;
    uint64_t size = 0; // bytes
    int64_t time = 0;  // of the last modification, in seconds since 1970
};

// What is at one path and, once opened, a buffered binary stream over it.
class File : public IOStream {
public:
    enum class Mode {
        Read,
        Write,  // creates the file, or empties it
        Append, // creates the file, or writes on at its end
        Create, // as Write, but fails if something is already there
    };

    // The error number of readDir.
    static constexpr int kCannotListDirectory = 10;

    explicit File(Filename name) : m_name(std::move(name)) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() override;

    const Filename& filename() const { return m_name; }

    // A file opened for reading is recorded as read (see ReadFiles.h).
    hyUtil::Error open(Mode mode);
    bool isOpen() const { return m_handle != nullptr; }
    hyUtil::Error read(void* data, size_t size, size_t* count = nullptr) override;
    hyUtil::Error write(const void* data, size_t size, size_t* count = nullptr) override;
    hyUtil::Error seek(uint64_t offset);
    uint64_t tell() const;

    // Returns once what was written is on the disk itself.
    hyUtil::Error sync();

    // Writes are buffered, so a full disk may only show here. Closing a closed file succeeds.
    hyUtil::Error close();

    // Follows links. A path at which there is nothing is no error.
    hyUtil::Error query(FileStatus& status) const;
    // The same for the file that is open, whatever has taken its name since.
    hyUtil::Error queryOpen(FileStatus& status) const;

    // Appends the names of the directory's entries, sorted byte by byte.
    hyUtil::Error readDir(std::vector<Filename>& entries) const;

    hyUtil::Error makeDirectoryAll() const;

    // Deletes a file, or a directory with all that it holds. Links are not followed.
    hyUtil::Error deleteSelf() const;

private:
    Filename m_name;
    std::FILE* m_handle = nullptr;
};

// The failure of `action` ("read", "write") on a path, for the errno value `cause`.
hyUtil::Error fileError(const char* action, const Filename& name, int cause);

hyUtil::Error readFile(const Filename& name, std::string& bytes);

// True for directories too.
bool doesFileExist(const Filename& name);

// Replaces a file that is at `to`.
hyUtil::Error fileRename(const Filename& from, const Filename& to);
hyUtil::Error fileDelete(const Filename& name);

// As std::fopen, but programs that this one starts do not inherit the file.
std::FILE* fopen(const Filename& name, const char* mode);

hyString::IString getTempDirectory();

// A path in the temporary directory that nobody can guess. Nothing is created.
Filename createTmpFilename();

// Creates a new directory at such a path, which only this user may enter, as mkdtemp does: what is
// put in it stays private, whatever its own mode. On failure `directory` is left empty.
hyUtil::Error createTmpDirectory(Filename& directory);

} // namespace hyOS
