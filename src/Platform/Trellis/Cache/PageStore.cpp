/*
 * Hands out pages as extents of a single temporary file. createPage() opens the file when it is
 * first needed and takes an extent from FileSpace; the page reads and writes within that extent,
 * and its destructor returns it for reuse. Each page shares ownership of the file object, so the
 * descriptor stays open until the store and its last page are gone. Nothing here locks, so all of
 * it must stay on one thread.
 */
#include "Trellis/Cache/PageStore.h"

#include "Keel/OS/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <utility>

namespace hyKRCache {

namespace {

// Which extents of a file are in use.
class FileSpace {
public:
    // The start of the smallest free extent that is large enough, or else the end of the file.
    uint64_t allocate(uint64_t size)
    {
        // With free extents of 30 and 50 bytes, a request for 40 takes the larger and leaves its
        // last 10 free.
        const auto fit = m_freeBySize.lower_bound({size, 0});
        if (fit == m_freeBySize.end())
            return std::exchange(m_end, m_end + size);
        // Copied out, because removeFree() erases the element that the iterator points to.
        const auto [available, start] = *fit;
        removeFree(start, available);
        if (available > size)
            addFree(start + size, available - size);
        return start;
    }

    // Joins the extent with its free neighbours, so that the file does not fall into crumbs.
    void release(uint64_t start, uint64_t size)
    {
        // Releasing 10 to 20 between free extents 0 to 10 and 20 to 25 leaves one extent, 0 to 25.
        uint64_t end = start + size;
        if (const auto next = m_freeByStart.find(end); next != m_freeByStart.end()) {
            end += next->second;
            removeFree(next->first, next->second);
        }
        if (const auto after = m_freeByStart.lower_bound(start); after != m_freeByStart.begin()) {
            const auto [previousStart, previousSize] = *std::prev(after);
            if (previousStart + previousSize == start) {
                start = previousStart;
                removeFree(previousStart, previousSize);
            }
        }
        // An extent at the end is not listed but lowers the end, so no free extent ever touches
        // m_end.
        if (end == m_end)
            m_end = start;
        else
            addFree(start, end - start);
    }

private:
    void addFree(uint64_t start, uint64_t size)
    {
        m_freeByStart.emplace(start, size);
        m_freeBySize.emplace(size, start);
    }

    void removeFree(uint64_t start, uint64_t size)
    {
        m_freeByStart.erase(start);
        m_freeBySize.erase({size, start});
    }

    uint64_t m_end = 0; // Nothing from here on is in use.
    // The same extents twice, by start for joining and by size for fitting; addFree() and
    // removeFree() keep the two in step.
    std::map<uint64_t, uint64_t> m_freeByStart;
    std::set<std::pair<uint64_t, uint64_t>> m_freeBySize;
};

class PageFile final : public PageStore, public std::enable_shared_from_this<PageFile> {
public:
    ~PageFile() override
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    std::unique_ptr<Page> createPage(uint64_t capacity) override;

    int descriptor() const { return m_descriptor; }
    const hyOS::Filename& name() const { return m_name; }

    void release(uint64_t start, uint64_t size) { m_space.release(start, size); }

private:
    bool open()
    {
        if (m_descriptor >= 0)
            return true;
        m_name = hyOS::createTmpFilename();
        // O_EXCL refuses a name that already exists. The name is unlinked at once, and the file
        // lasts until its descriptor closes.
        m_descriptor = ::open(m_name.utf8().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_descriptor < 0)
            return false;
        ::unlink(m_name.utf8().c_str());
        return true;
    }

    hyOS::Filename m_name;
    int m_descriptor = -1;
    FileSpace m_space;
};

class FilePage final : public Page {
public:
    FilePage(std::shared_ptr<PageFile> file, uint64_t start, uint64_t capacity)
        : m_file(std::move(file)), m_start(start), m_capacity(capacity)
    {}

    ~FilePage() override { m_file->release(m_start, m_capacity); }

    uint64_t capacity() const override { return m_capacity; }
    void rewind() override { m_position = 0; }

    hyUtil::Error read(void* data, size_t size, size_t* count) override
    {
        // With 100 bytes written and the position at 80, a read of 50 moves 20, and the next
        // reports the end of the stream.
        size = std::min<uint64_t>(size, m_length - m_position);
        return size == 0 ? endOfStream()
                         : transfer(::pread, "read", static_cast<char*>(data), size, count);
    }

    hyUtil::Error write(const void* data, size_t size, size_t* count) override
    {
        // A write that does not fit is refused whole, as it would run into the next page's extent.
        if (size > m_capacity - m_position)
            return hyOS::fileError("write", m_file->name(), ENOSPC);
        auto error = transfer(::pwrite, "write", static_cast<const char*>(data), size, count);
        // Done after a failed write too: part of it may have moved the position, which must not
        // pass the length or the subtraction in read() would wrap.
        m_length = std::max(m_length, m_position);
        return error;
    }

private:
    template <class SystemCall, class Byte>
    hyUtil::Error transfer(SystemCall call, const char* action, Byte* data, size_t size,
                           size_t* count)
    {
        for (size_t done = 0; done < size;) {
            // Calls that carry their own offset let pages share one descriptor without disturbing
            // each other's position.
            const auto offset = static_cast<off_t>(m_start + m_position);
            const ssize_t moved = call(m_file->descriptor(), data + done, size - done, offset);
            if (moved < 0 && errno == EINTR)
                continue;
            // A call that moves nothing counts as an error, since the loop would otherwise never
            // end.
            if (moved <= 0)
                return hyOS::fileError(action, m_file->name(), moved < 0 ? errno : EIO);
            done += static_cast<size_t>(moved);
            m_position += static_cast<uint64_t>(moved);
        }
        if (count)
            *count = size;
        return {};
    }

    std::shared_ptr<PageFile> m_file;
    uint64_t m_start;
    uint64_t m_capacity;
    uint64_t m_length = 0;
    uint64_t m_position = 0;
};

std::unique_ptr<Page> PageFile::createPage(uint64_t capacity)
{
    if (capacity == 0 || !open())
        return nullptr;
    // shared_from_this() needs the store to be owned by a shared_ptr, as
    // createTemporaryFileStore() makes it.
    return std::make_unique<FilePage>(shared_from_this(), m_space.allocate(capacity), capacity);
}

} // namespace

std::shared_ptr<PageStore> createTemporaryFileStore()
{
    return std::make_shared<PageFile>();
}

} // namespace hyKRCache
