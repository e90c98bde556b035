#include "Slicer/Slicing.h"

#include <algorithm>

namespace zoSLC {
namespace {

constexpr uint64_t kSlicingSize = 96; // bytes
constexpr uint64_t kContourSize = 64; // bytes
constexpr uint64_t kPointSize = 12;   // bytes

} // namespace

Slicing::Slicing(std::vector<hy::Reference<PathNode>>& roots, const hyLinear::Range3d& bbox,
                 float interval, float offset)
    : m_bbox(bbox), m_interval(interval), m_offset(offset)
{
    m_roots.swap(roots);
}

Slicing::Slicing(int numSlices, float interval, float offset)
    : m_roots(size_t(std::max(numSlices, 0))), m_interval(interval), m_offset(offset)
{
    m_bbox.setUnbounded();
}

uint64_t Slicing::sizeInBytes() const
{
    uint64_t size = kSlicingSize;
    for (const auto& root : m_roots) {
        forEachContour(root.get(),
                       [&](const Path& path) { size += kContourSize + kPointSize * path.size(); });
    }
    return size;
}

} // namespace zoSLC
