#include "Keel/OS/IOStream.h"

namespace hyOS {

hyUtil::Error IOStream::readExactly(void* data, size_t size)
{
    for (size_t done = 0; done < size;) {
        size_t count = 0;
        if (hyUtil::Error error = read(static_cast<char*>(data) + done, size - done, &count))
            return error;
        if (count == 0)
            return endOfStream();
        done += count;
    }
    return {};
}

hyUtil::Error IOStream::readToEnd(std::string& bytes)
{
    constexpr size_t kStep = 64 * 1024; // bytes
    bytes.clear();
    for (;;) {
        const size_t done = bytes.size();
        size_t count = 0;
        bytes.resize(done + kStep);
        const hyUtil::Error error = read(bytes.data() + done, kStep, &count);
        bytes.resize(done + count);
        if (error || count == 0)
            return error.num() == kEndOfStream ? hyUtil::Error() : error;
    }
}

hyUtil::Error IOStream::endOfStream()
{
    return hyUtil::Error(kEndOfStream, "End of file");
}

} // namespace hyOS
