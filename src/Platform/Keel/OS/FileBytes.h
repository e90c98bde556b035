// A whole file in memory of its own, read in one pass, for parsers that take a large file at once
// such as a mesh file. Unlike a mapping of the file itself, the bytes stay as they were read,
// whatever another program does to the file meanwhile: a file cut short while it is read is an
// error, and never a bus error in the parser. The memory is the file's size from the start, so a
// large file is neither copied as a buffer grows nor filled twice.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/File.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace hyOS {

class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    // Fails as `readFile` does, and when the file ends before the size that it had when reading
    // began: it was cut short while it was read, as when a program saves over it. A file that
    // grows meanwhile gives the bytes that it had. The bytes of an earlier file are let go.
    hyUtil::Error read(const Filename& name);
    // The same for a file just opened for reading.
    hyUtil::Error read(File& file);

    // Valid until the next `read` or the end of the object.
    std::string_view bytes() const { return m_bytes; }

private:
    void release();

    void* m_memory = nullptr; // a mapping of anonymous memory, which holds the bytes
    size_t m_memorySize = 0;
    std::string m_copy; // of what tells no size, such as a pipe
    std::string_view m_bytes;
};

} // namespace hyOS
