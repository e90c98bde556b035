// A read-only stream over a window of a catalog's file. While it is not open it reads as ended.
#pragma once

#include "Keel/OS/File.h"
#include "Keel/Reference.h"

namespace zoRES {

class CatalogFile : public hyOS::IOStream, public hy::ReferenceCount {
public:
    static constexpr int64_t kUnbounded = -1;

    // The catalog begins `base` bytes into the file. Nothing is opened yet.
    CatalogFile(hyOS::Filename path, int64_t base) : m_file(std::move(path)), m_base(base) {}

    // The bytes from the base to the end of the file; 0 when there is no such file.
    uint64_t size() const;

    // Opens the window [start, end), counted from the base. A negative end leaves it unbounded.
    hyUtil::Error open(int64_t start, int64_t end);
    void close();

    hyUtil::Error read(void* data, size_t size, size_t* count) override;
    // Always fails.
    hyUtil::Error write(const void* data, size_t size, size_t* count) override;

private:
    hyOS::File m_file;
    int64_t m_base;
    uint64_t m_bytesLeft = 0; // In the open window.
};

} // namespace zoRES
