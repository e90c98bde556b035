// Where a sliced part needs support, found by comparing each slice with the one below it.
#pragma once

#include "Slicer/Slicing.h"

#include <map>

namespace zoSLC {

// The overhangs of every slice. The slicing must outlive it.
class BuildSliceSupport : public hy::ReferenceCount {
public:
    explicit BuildSliceSupport(const Slicing* slicing) : m_slicing(slicing) {}

    // A slice may reach `tolerance` beyond the one below. Prints a line for each slice.
    void operator()(float tolerance);

    // A contour tree for each slice; null for the first, which rests on the plate.
    const std::vector<hy::Reference<PathNode>>& overhangs() const { return m_overhangs; }

private:
    const Slicing* m_slicing;
    std::vector<hy::Reference<PathNode>> m_overhangs;
};

// Replaces `islands` with the regions that nothing below them touches, by slice; a slice without
// any has no entry. Each is an outer contour with its holes as children. Those of slice 0 are the
// slicing's own nodes.
void findLocalMinima(const Slicing* slicing,
                     std::map<int, std::vector<hy::Reference<PathNode>>>& islands);

} // namespace zoSLC
