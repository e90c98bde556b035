#include "Trellis/UnpackLimit.h"

#include "Keel/Quoted.h"
#include "Keel/String.h"

#include <algorithm>

namespace hyZip {
namespace {

// Model XML shrinks five to ten times, and a plate of whole-number coordinates, the most regular
// that exporters write, a little over eight; textures and images are packed already. Deflate can
// reach a thousand, which only serves to make a small file claim gigabytes. The whole archive is
// held to the same ratio, so that many files cannot add up, nor one stored file of noise raise the
// allowance of the others.
constexpr uint64_t kMaxCompressionRatio = 50;
// A file this small costs nothing, whatever its ratio.
constexpr uint64_t kHarmlessSize = 1 << 20; // bytes

} // namespace

hyUtil::Error UnpackLimit::admit(std::string_view name, uint64_t packedBytes, uint64_t bytes)
{
    // A compressed size is a claim too, and no file is larger than the archive.
    const uint64_t packed = std::min(packedBytes, m_archiveBytes);
    if (bytes > kHarmlessSize + kMaxCompressionRatio * packed)
        return {
            hyUtil::Error::kFailure,
            hyString::format(
                "%s claims to unpack %llu bytes to %llu, %llu times as many, which no model does",
                hyString::quoted(name).c_str(), (unsigned long long)packed,
                (unsigned long long)bytes,
                (unsigned long long)(bytes / std::max<uint64_t>(packed, 1)))};
    m_claimed += bytes;
    if (m_claimed > kHarmlessSize + kMaxCompressionRatio * m_archiveBytes)
        return {
            hyUtil::Error::kFailure,
            hyString::format(
                "its files claim to unpack to %llu bytes in all, more than %llu times the archive",
                (unsigned long long)m_claimed, (unsigned long long)kMaxCompressionRatio)};
    return {};
}

} // namespace hyZip
