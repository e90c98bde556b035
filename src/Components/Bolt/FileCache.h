// The process-wide disk cache of streamed files, "BoltFileCache". A file can be read while it is
// still being written; a complete file stays for later readers until the cache grows past its limit
// and it is the oldest that nobody uses. A file being written lies at its name plus ".tmp" and is
// moved to its name when its last user lets go of it complete; an incomplete one is deleted then.
//
// Locks: a File's own mutex is always taken before the cache's.
#pragma once

#include "Keel/Containers.h"
#include "Keel/Reference.h"
#include "Keel/String.h"
#include "Keel/Thread/Buffer.h"
#include "Keel/Thread/Mutex.h"
#include "Trellis/DataSink.h"

#include <map>
#include <memory>

namespace zoBLT {

class FileReader;
class FileWriter;

struct ManifestEntry {
    hyString::IString path;
    int64_t accessTime = 0; // seconds since 1970
    int64_t size = 0;       // bytes
    bool locked = false;    // has a writer or readers; never evicted
};

// The entries by name, with an index by access time (equal times in the order of insertion).
class Manifest {
public:
    const ManifestEntry* find(const hyString::CString& name) const;
    void insert(const hyString::CString& name, const ManifestEntry& entry);
    void remove(const hyString::CString& name);
    void clear();

    int64_t totalSize() const;
    // Oldest first.
    hy::vector<hyString::CString> namesByAge() const;

private:
    struct Held {
        ManifestEntry entry;
        std::multimap<int64_t, hyString::CString>::iterator byTime;
    };

    hy::unordered_map<hyString::CString, Held> m_entries;
    std::multimap<int64_t, hyString::CString> m_byTime;
};

class FileCache {
public:
    static constexpr int64_t kSizeLimit = 0x10000000; // bytes

    static FileCache& getInstance();

    FileCache();
    virtual ~FileCache();

    // An asset id that can be a file name of the cache: not empty, "." or "..", without a separator
    // or a zero byte, and not ending in ".tmp".
    static bool isValidName(const hyString::CString& name);

    // Makes dir/BoltFileCache when needed and scans it. At start-up, before any file is attached.
    void setDir(const hyString::IString& dir);
    // Rebuilds the manifest from the directory, deleting every ".tmp" file. Nothing before setDir,
    // since the directory until then is the system's, shared with other programs.
    void scan();

    bool have(const hyString::CString& name) const;
    // Marks the name in use, creating its entry when needed; false for an invalid name.
    bool lock(const hyString::CString& name);
    // Ends the use. False when a complete file could not be moved to its name; it is deleted then.
    bool unlock(const hyString::CString& name, bool keep);
    // Deletes the file and its entry, whatever its path; for a file that failed.
    void evict(const hyString::CString& name);
    void touch(const hyString::CString& name, uint64_t added);
    // Empty for an unknown name.
    hyString::IString name(const hyString::CString& name) const;
    // 0 for an unknown name.
    int64_t size(const hyString::CString& name) const;
    hyString::IString nameStr(const hyString::CString& name, bool temporary) const;
    void enforceLimit();

private:
    hyString::IString m_directory;
    bool m_directorySet = false;
    mutable hyThread::Mutex m_mutex;
    std::unique_ptr<Manifest> m_manifest;
};

// One cached file, as one writer and any number of readers see it. Owned by the host.
class File {
public:
    explicit File(const hyString::CString& name);
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const hyString::CString& assetID() const { return m_name; }
    bool hasReaders() const;
    bool hasWriter() const;
    bool complete() const;
    void setComplete(bool complete);
    // A file whose name is refused, or that could not be written, read or kept. It is never
    // complete and goes when its last user detaches.
    bool failed() const;

    void attachReader(FileReader* reader);
    void attachWriter(FileWriter* writer);
    void detachReader(FileReader* reader);
    // A writer that leaves the file incomplete has given up: no later reader finds it complete.
    void detachWriter(FileWriter* writer);
    void preAttach();
    void postDetach();

    void appendData(const hy::Reference<hyThread::Buffer>& buffer);
    // Up to 16 KiB from the offset; null when there is nothing there yet.
    hy::Reference<hyThread::Buffer> readData(int64_t offset);

private:
    bool hasUsers() const { return m_writer || !m_readers.empty(); }
    void fail();
    void lockName();
    void unlockName();

    hyString::CString m_name;
    FileWriter* m_writer = nullptr;
    hy::unordered_set<FileReader*> m_readers;
    mutable hyThread::Mutex m_mutex;
    bool m_complete = false;
    bool m_failed = false;
    bool m_abandoned = false; // a writer closed before its stream ended
};

class FileReader : public hyThread::ReferenceCount {
public:
    explicit FileReader(File* file);
    ~FileReader() override;

    // The next piece, or null when none is there yet or the reader is done.
    hy::Reference<hyThread::Buffer> readData();
    // Read to the end of a complete file, or ended because the file failed.
    bool done() const { return m_done; }
    bool failed() const { return m_failed; }

private:
    void finish(bool failed);

    File* m_file;
    int64_t m_offset = 0; // bytes read so far
    bool m_done = false;
    bool m_failed = false;
};

class FileWriter : public zoSupport::DataSink {
public:
    explicit FileWriter(File* file);
    // One that was never closed detaches as not completed.
    ~FileWriter() override;

protected:
    void onProcessData(hy::Reference<hyThread::Buffer> buffer) override;
    void onClose() override;

private:
    File* m_file;
};

} // namespace zoBLT
