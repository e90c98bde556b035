// A file that is written beside its target and renamed when complete, so that a failure or a crash
// leaves what was there before.
//
//     hyOS::AtomicFile file(path);
//     file.write(header);
//     file.write(body);
//     return file.commit();
#pragma once

#include "Keel/OS/File.h"
#include "Keel/OS/StopSignals.h"

#include <string_view>

namespace hyOS {

// The first failure sticks, so checking commit() alone is enough. A link is written through, and a
// target that cannot be replaced, such as a device or a pipe, is written directly. A stop of the
// program removes the working file (see StopSignals.h).
class AtomicFile : public IOStream {
public:
    explicit AtomicFile(const Filename& target, StagedPath::Role role = StagedPath::Role::Part);

    // Discards what was not committed.
    ~AtomicFile() override;

    // The first failure so far, that of opening included.
    const hyUtil::Error& status() const { return m_status; }

    hyUtil::Error write(const void* data, size_t size, size_t* count = nullptr) override;
    hyUtil::Error write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    hyUtil::Error read(void* data, size_t size, size_t* count) override;
    hyUtil::Error seek(uint64_t offset);
    uint64_t tell() const { return m_file.tell(); }

    // Where the bytes are until the commit, for libraries that insist on opening a path themselves.
    const Filename& workingName() const { return m_file.filename(); }

    hyUtil::Error commit();

private:
    bool writesBeside() const { return workingName() != m_destination; }
    const hyUtil::Error& keep(const hyUtil::Error& error);

    Filename m_target;      // as the caller named it
    Filename m_destination; // the same with its links resolved
    File m_file;
    hyUtil::Error m_status;
    bool m_committed = false;
    StagedPath m_staged;
};

// Replaces the file by one that holds `bytes`.
hyUtil::Error writeFile(const Filename& name, std::string_view bytes);

} // namespace hyOS
