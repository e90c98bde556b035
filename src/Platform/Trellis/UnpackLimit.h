// How much the files of an archive that is trusted in nothing may unpack to, judged by what the
// archive claims before a byte is unpacked. Every reader of archives holds them to this one bound.
#pragma once

#include "Keel/Error.h"

#include <cstdint>
#include <string_view>

namespace hyZip {

class UnpackLimit {
public:
    explicit UnpackLimit(uint64_t archiveBytes) : m_archiveBytes(archiveBytes) {}

    // Counts in a file of the archive by its claims. It is refused, in one line that says why, when
    // it claims to unpack to far more than its own compressed bytes, or when it would take the
    // files counted in so far to far more than the whole archive.
    hyUtil::Error admit(std::string_view name, uint64_t packedBytes, uint64_t bytes);

private:
    uint64_t m_archiveBytes;
    uint64_t m_claimed = 0; // bytes, by the files counted in so far
};

} // namespace hyZip
