// A source or sink of bytes. Whoever makes a stream owns it: it has no reference count.
#pragma once

#include "Keel/Error.h"

#include <cstddef>
#include <string>

namespace hyOS {

class IOStream {
public:
    // The error number of a read that finds nothing left.
    static constexpr int kEndOfStream = 1;

    virtual ~IOStream() = default;

    // Delivers between one and `size` bytes, or fails. `count`, which may be null, tells how many.
    virtual hyUtil::Error read(void* data, size_t size, size_t* count) = 0;

    // Takes all the bytes, or fails. `count`, which may be null, tells how many were taken.
    virtual hyUtil::Error write(const void* data, size_t size, size_t* count) = 0;

    // Fails unless all `size` bytes are there.
    hyUtil::Error readExactly(void* data, size_t size);

    // Replaces `bytes` with everything that is left.
    hyUtil::Error readToEnd(std::string& bytes);

protected:
    static hyUtil::Error endOfStream();
};

} // namespace hyOS
