#include "Keel/OS/FileBytes.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>

namespace hyOS {
namespace {

// Memory for a large file is asked for in huge pages, where the system gives them: a fault for
// each 4 KiB page would take several times as long as the copy itself.
constexpr size_t kHugePage = size_t(2) << 20; // bytes

size_t roundedUp(size_t size, size_t step)
{
    return (size + step - 1) / step * step;
}

} // namespace

FileBytes::~FileBytes()
{
    release();
}

hyUtil::Error FileBytes::read(const Filename& name)
{
    File file(name);
    if (hyUtil::Error error = file.open(File::Mode::Read)) {
        release();
        return error;
    }
    return read(file);
}

hyUtil::Error FileBytes::read(File& file)
{
    release();
    // An empty file, a pipe, a device: what tells no size is read to its end.
    FileStatus status;
    if (file.queryOpen(status) || !status.isFile || status.size == 0) {
        hyUtil::Error error = file.readToEnd(m_copy);
        m_bytes = m_copy;
        return error;
    }

    // Huge pages have to be aligned to their size, so room is left to align them.
    const size_t size = size_t(status.size);
    const bool isLarge = size >= kHugePage;
    const size_t length = isLarge ? roundedUp(size, kHugePage) + kHugePage : size;
    void* memory =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return fileError("read", file.filename(), errno);
    m_memory = memory;
    m_memorySize = length;
    auto* bytes = static_cast<char*>(memory);
    if (isLarge) {
        bytes += roundedUp(reinterpret_cast<uintptr_t>(bytes), kHugePage) -
                 reinterpret_cast<uintptr_t>(bytes);
        madvise(bytes, roundedUp(size, kHugePage), MADV_HUGEPAGE);
    }

    size_t done = 0;
    while (done < size) {
        size_t count = 0;
        const hyUtil::Error error = file.read(bytes + done, size - done, &count);
        if (error.num() == IOStream::kEndOfStream || (!error && count == 0))
            break;
        if (error) {
            release();
            return error;
        }
        done += count;
    }
    if (done < size) {
        release();
        return {hyUtil::Error::kFailure,
                file.filename().utf8() + " was cut short while it was read"};
    }
    m_bytes = {bytes, size};
    return {};
}

void FileBytes::release()
{
    if (m_memory)
        munmap(m_memory, m_memorySize);
    m_memory = nullptr;
    m_memorySize = 0;
    m_copy.clear();
    m_bytes = {};
}

} // namespace hyOS
