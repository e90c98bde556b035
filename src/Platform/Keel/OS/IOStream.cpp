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
        // The room that is there already is filled first, so that a caller who knows the size
        // and reserves one byte more gets the bytes without a copy.
        const size_t done = bytes.size();
        const size_t room = bytes.capacity() > done ? bytes.capacity() - done : kStep;
        size_t count = 0;
        bytes.resize(done + room);
        const hyUtil::Error error = read(bytes.data() + done, room, &count);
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
