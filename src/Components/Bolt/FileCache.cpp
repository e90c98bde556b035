#include "Bolt/FileCache.h"

#include "Keel/OS/DirectoryIterator.h"
#include "Keel/OS/File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace zoBLT {
namespace {

constexpr size_t kPieceSize = 16384; // bytes
const hyString::IString kTemporarySuffix = L".tmp";

int64_t now()
{
    return int64_t(std::time(nullptr));
}

bool isTemporary(const hyString::IString& path)
{
    return path.size() >= kTemporarySuffix.size() &&
           path.compare(path.size() - kTemporarySuffix.size(), kTemporarySuffix.size(),
                        kTemporarySuffix) == 0;
}

const char* errorText(int cause)
{
    const char* text = cause ? std::strerror(cause) : nullptr;
    return text && *text ? text : "unknown error";
}

} // namespace

// ---- Manifest

const ManifestEntry* Manifest::find(const hyString::CString& name) const
{
    const auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : &found->second.entry;
}

void Manifest::insert(const hyString::CString& name, const ManifestEntry& entry)
{
    remove(name);
    const auto byTime = m_byTime.emplace(entry.accessTime, name);
    m_entries.emplace(name, Held{entry, byTime});
}

void Manifest::remove(const hyString::CString& name)
{
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return;
    m_byTime.erase(found->second.byTime);
    m_entries.erase(found);
}

void Manifest::clear()
{
    m_entries.clear();
    m_byTime.clear();
}

int64_t Manifest::totalSize() const
{
    int64_t total = 0;
    for (const auto& [name, held] : m_entries)
        total += held.entry.size;
    return total;
}

hy::vector<hyString::CString> Manifest::namesByAge() const
{
    hy::vector<hyString::CString> names;
    for (const auto& [time, name] : m_byTime)
        names.push_back(name);
    return names;
}

// ---- FileCache

FileCache& FileCache::getInstance()
{
    static FileCache cache;
    return cache;
}

FileCache::FileCache()
    : m_directory(hyOS::getTempDirectory()), m_manifest(std::make_unique<Manifest>())
{}

FileCache::~FileCache() = default;

bool FileCache::isValidName(const hyString::CString& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find(hyOS::Filename::pathSeparator()) == hyString::CString::npos &&
           name.find('\0') == hyString::CString::npos && !hyString::endsWith(name, ".tmp");
}

void FileCache::setDir(const hyString::IString& dir)
{
    m_directory = hyOS::Filename::join(dir, L"BoltFileCache");
    m_directorySet = true;
    hyOS::Filename(m_directory).makeDir();
    scan();
}

void FileCache::scan()
{
    if (!m_directorySet)
        return;
    m_manifest->clear();
    for (const auto& file : hyOS::DirectoryIterator(m_directory)) {
        if (!file.isFile)
            continue;
        if (file.path.baseSuffix() == L"tmp") {
            hyOS::fileDelete(file.path);
            continue;
        }
        ManifestEntry entry{file.path.name(), file.time, int64_t(file.size), false};
        m_manifest->insert(hyString::asUTF8(file.path.basename()), entry);
    }
}

bool FileCache::have(const hyString::CString& name) const
{
    const hyThread::MutexOp lock(m_mutex);
    return isValidName(name) && m_manifest->find(name);
}

bool FileCache::lock(const hyString::CString& name)
{
    if (!isValidName(name))
        return false;
    const hyThread::MutexOp lock(m_mutex);
    ManifestEntry entry{nameStr(name, true), 0, 0, false};
    const ManifestEntry* existing = m_manifest->find(name);
    const bool created = !existing;
    if (existing)
        entry = *existing;
    else
        hyOS::fileDelete(entry.path); // a leftover would be appended to
    entry.accessTime = now();
    entry.locked = true;
    m_manifest->insert(name, entry);
    if (created)
        enforceLimit();
    return true;
}

bool FileCache::unlock(const hyString::CString& name, bool keep)
{
    const hyThread::MutexOp lock(m_mutex);
    const ManifestEntry* existing = m_manifest->find(name);
    if (!existing)
        return true;
    ManifestEntry entry = *existing;
    m_manifest->remove(name);
    entry.accessTime = now();
    entry.locked = false;
    if (!isTemporary(entry.path)) {
        m_manifest->insert(name, entry);
        return true;
    }
    if (!hyOS::doesFileExist(entry.path))
        return true;
    if (!keep) {
        hyOS::fileDelete(entry.path);
        return true;
    }
    const hyString::IString finished =
        entry.path.substr(0, entry.path.size() - kTemporarySuffix.size());
    if (hyOS::fileRename(entry.path, finished)) {
        hyOS::fileDelete(entry.path);
        return false;
    }
    entry.path = finished;
    m_manifest->insert(name, entry);
    return true;
}

void FileCache::evict(const hyString::CString& name)
{
    const hyThread::MutexOp lock(m_mutex);
    if (const ManifestEntry* entry = m_manifest->find(name)) {
        hyOS::fileDelete(entry->path);
        m_manifest->remove(name);
    }
}

void FileCache::touch(const hyString::CString& name, uint64_t added)
{
    const hyThread::MutexOp lock(m_mutex);
    const ManifestEntry* existing = m_manifest->find(name);
    if (!existing)
        return;
    ManifestEntry entry = *existing;
    entry.accessTime = now();
    entry.size += int64_t(added);
    m_manifest->insert(name, entry);
}

hyString::IString FileCache::name(const hyString::CString& name) const
{
    const hyThread::MutexOp lock(m_mutex);
    const ManifestEntry* entry = m_manifest->find(name);
    return entry ? entry->path : hyString::IString();
}

int64_t FileCache::size(const hyString::CString& name) const
{
    const hyThread::MutexOp lock(m_mutex);
    const ManifestEntry* entry = m_manifest->find(name);
    return entry ? entry->size : 0;
}

hyString::IString FileCache::nameStr(const hyString::CString& name, bool temporary) const
{
    return hyOS::Filename::join(m_directory, hyString::asIString(temporary ? name + ".tmp" : name));
}

void FileCache::enforceLimit()
{
    const hyThread::MutexOp lock(m_mutex);
    int64_t total = m_manifest->totalSize();
    if (total <= kSizeLimit)
        return;
    for (const auto& name : m_manifest->namesByAge()) {
        if (total <= kSizeLimit)
            break;
        const ManifestEntry* entry = m_manifest->find(name);
        if (entry->locked)
            continue;
        hyOS::fileDelete(entry->path);
        total -= entry->size;
        m_manifest->remove(name);
    }
}

// ---- File

File::File(const hyString::CString& name) : m_name(name), m_failed(!FileCache::isValidName(name)) {}

bool File::hasReaders() const
{
    const hyThread::MutexOp lock(m_mutex);
    return !m_readers.empty();
}

bool File::hasWriter() const
{
    const hyThread::MutexOp lock(m_mutex);
    return m_writer != nullptr;
}

bool File::complete() const
{
    const hyThread::MutexOp lock(m_mutex);
    return m_complete;
}

void File::setComplete(bool complete)
{
    const hyThread::MutexOp lock(m_mutex);
    m_complete = complete && !m_failed;
}

bool File::failed() const
{
    const hyThread::MutexOp lock(m_mutex);
    return m_failed;
}

void File::fail()
{
    const hyThread::MutexOp lock(m_mutex);
    m_failed = true;
    m_complete = false;
}

void File::lockName()
{
    if (!FileCache::getInstance().lock(m_name))
        fail();
}

void File::unlockName()
{
    if (!FileCache::isValidName(m_name))
        return; // it was never entered
    if (m_failed) {
        FileCache::getInstance().evict(m_name);
        return;
    }
    if (!FileCache::getInstance().unlock(m_name, m_complete)) {
        m_failed = true;
        m_complete = false;
    }
}

void File::attachReader(FileReader* reader)
{
    const hyThread::MutexOp lock(m_mutex);
    if (!hasUsers())
        lockName();
    m_readers.insert(reader);
    // A file whose writer gave up stays incomplete; a failed one never completes.
    if (!m_writer && !m_abandoned && !m_failed) {
        m_complete = true;
        FileCache::getInstance().touch(m_name, 0);
    }
}

void File::attachWriter(FileWriter* writer)
{
    const hyThread::MutexOp lock(m_mutex);
    if (!hasUsers())
        lockName();
    m_writer = writer;
    m_complete = false;
    m_abandoned = false;
}

void File::detachReader(FileReader* reader)
{
    const hyThread::MutexOp lock(m_mutex);
    m_readers.erase(reader);
    if (!hasUsers())
        unlockName();
}

void File::detachWriter(FileWriter* writer)
{
    const hyThread::MutexOp lock(m_mutex);
    if (m_writer != writer)
        return;
    m_writer = nullptr;
    m_abandoned = !m_complete;
    if (m_readers.empty())
        unlockName();
}

void File::preAttach()
{
    const hyThread::MutexOp lock(m_mutex);
    if (!hasUsers())
        lockName();
}

void File::postDetach()
{
    const hyThread::MutexOp lock(m_mutex);
    if (!hasUsers())
        unlockName();
}

void File::appendData(const hy::Reference<hyThread::Buffer>& buffer)
{
    if (failed())
        return; // what follows a lost piece would corrupt the file
    FileCache& cache = FileCache::getInstance();
    const hyString::IString path = cache.name(m_name);
    std::FILE* stream = path.empty() ? nullptr : hyOS::fopen(path, "a");
    if (!stream) {
        std::printf("Error writing file: %s\n", errorText(path.empty() ? 0 : errno));
        fail();
        return;
    }
    const size_t written = std::fwrite(buffer->data(), 1, buffer->size(), stream);
    cache.touch(m_name, written);
    bool broken = std::ferror(stream) || written != buffer->size();
    const int cause = errno;
    if (std::fclose(stream) != 0)
        broken = true;
    if (broken) {
        std::printf("Error writing file: %s\n", errorText(cause));
        fail();
    }
}

hy::Reference<hyThread::Buffer> File::readData(int64_t offset)
{
    FileCache& cache = FileCache::getInstance();
    const hyString::IString path = cache.name(m_name);
    std::FILE* stream = path.empty() ? nullptr : hyOS::fopen(path, "r");
    if (!stream) {
        // Nothing written yet is no failure; a file with bytes that cannot be opened is.
        if (cache.size(m_name) > 0) {
            std::printf("Error reading file: %s\n", errorText(errno));
            fail();
        }
        return nullptr;
    }
    cache.touch(m_name, 0);
    std::string piece(kPieceSize, '\0');
    size_t count = 0;
    if (std::fseek(stream, long(offset), SEEK_SET) == 0)
        count = std::fread(piece.data(), 1, kPieceSize, stream);
    if (std::ferror(stream)) {
        std::printf("Error reading file: %s\n", errorText(errno));
        fail();
    }
    std::fclose(stream);
    if (count == 0)
        return nullptr;
    piece.resize(count);
    return hy::make<hyThread::Buffer>(std::move(piece));
}

// ---- FileReader

FileReader::FileReader(File* file) : m_file(file)
{
    m_file->attachReader(this);
}

FileReader::~FileReader()
{
    if (m_file)
        m_file->detachReader(this);
}

void FileReader::finish(bool failed)
{
    m_done = true;
    m_failed = failed;
    m_file->detachReader(this);
    m_file = nullptr;
}

hy::Reference<hyThread::Buffer> FileReader::readData()
{
    if (!m_file)
        return nullptr;
    if (m_file->failed()) {
        finish(true);
        return nullptr;
    }
    // Asked before reading: a file complete by then has all its bytes on disk.
    const bool complete = m_file->complete();
    if (auto piece = m_file->readData(m_offset)) {
        m_offset += int64_t(piece->size());
        return piece;
    }
    if (m_file->failed())
        finish(true);
    else if (complete)
        finish(false);
    return nullptr;
}

// ---- FileWriter

FileWriter::FileWriter(File* file) : m_file(file)
{
    m_file->attachWriter(this);
}

FileWriter::~FileWriter()
{
    if (m_file) {
        m_file->setComplete(false);
        m_file->detachWriter(this);
    }
}

void FileWriter::onProcessData(hy::Reference<hyThread::Buffer> buffer)
{
    if (m_file)
        m_file->appendData(buffer);
}

void FileWriter::onClose()
{
    m_file->setComplete(completed());
    m_file->detachWriter(this);
    m_file = nullptr;
}

} // namespace zoBLT
