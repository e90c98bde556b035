#include "Toolpath/Model/ToolpathMetadata.h"

#include <atomic>
#include <limits>
#include <tuple>

namespace zoTLP {
namespace {

std::atomic<std::int64_t> nextPolygonId{0};
std::atomic<std::int64_t> nextRegionId{0};
std::atomic<std::int64_t> nextMiddleBeadId{std::numeric_limits<std::int32_t>::min()};

auto fields(const ToolpathMetadata& m)
{
    return std::tie(m.perimeterIndex, m.layer, m.support, m.extruder, m.polygonId, m.regionId,
                    m.regionType, m.tipWipe, m.allowDiagonalMove, m.hole, m.zBump, m.linetype,
                    m.fillType, m.beadWidth, m.beadHeight);
}

} // namespace

bool ToolpathMetadata::operator==(const ToolpathMetadata& other) const
{
    return fields(*this) == fields(other);
}

std::int32_t getNextPolygonId(int count)
{
    return static_cast<std::int32_t>(nextPolygonId.fetch_add(count, std::memory_order_relaxed));
}

std::int32_t getNextRegionId(int count)
{
    return static_cast<std::int32_t>(nextRegionId.fetch_add(count, std::memory_order_relaxed));
}

std::int32_t getNextMiddleBeadId(int count)
{
    return static_cast<std::int32_t>(nextMiddleBeadId.fetch_add(count, std::memory_order_relaxed));
}

} // namespace zoTLP
