// A whole file, read-only, as the system maps it into memory: a large file is read without copying
// it. What cannot be mapped, such as a pipe, is read into memory instead.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace hyOS {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Fails as `readFile` does. The bytes of an earlier file are let go.
    hyUtil::Error open(const Filename& name);

    // Valid until the next `open` or the end of the object.
    std::string_view bytes() const { return m_bytes; }

private:
    hyUtil::Error read(const Filename& name);
    void unmap();

    void* m_mapping = nullptr;
    size_t m_mappedSize = 0;
    std::string m_copy;
    std::string_view m_bytes;
};

} // namespace hyOS
