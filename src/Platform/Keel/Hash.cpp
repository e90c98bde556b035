#include "Keel/Hash.h"

#include <algorithm>
#include <cstring>

namespace hy {

std::uint64_t hashfunction(const void* data, std::size_t length)
{
    Hasher hasher;
    hasher.add(length);
    const auto* bytes = static_cast<const char*>(data);
    for (std::size_t at = 0; at < length; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, std::min(sizeof word, length - at));
        hasher.add(word);
    }
    return hasher.getHash();
}

} // namespace hy
