// The result of slicing: one contour tree for each layer, the bottom one first.
//
// Any number of threads may read it, but its counts are not atomic: work with plain pointers into
// it, and take references to its nodes and paths on one thread only.
#pragma once

#include "Slicer/PathNode.h"

#include <cstdint>

namespace zoSLC {

class Slicing : public hy::ReferenceCount {
public:
    // Takes the roots over and leaves the vector empty. `offset` is the z of the bottom.
    Slicing(std::vector<hy::Reference<PathNode>>& roots, const hyLinear::Range3d& bbox,
            float interval, float offset);
    // Slices without contours and a box that is unbounded, for readers to fill.
    Slicing(int numSlices, float interval, float offset);

    int numSlices() const { return int(m_roots.size()); }

    // Null for a slice without contours.
    PathNode* getSlice(int i) const { return m_roots[i].get(); }
    const std::vector<hy::Reference<PathNode>>& roots() const { return m_roots; }
    void setSlice(int i, hy::Reference<PathNode> root) { m_roots[i] = std::move(root); }

    // The middle of the layer.
    float getZ(int i) const { return float(i) * m_interval + (0.5f * m_interval + m_offset); }

    float interval() const { return m_interval; }
    float offset() const { return m_offset; }

    // The range that was sliced, not the bounds of the contours.
    const hyLinear::Range3d& bbox() const { return m_bbox; }
    void setBBox(const hyLinear::Range3d& bbox) { m_bbox = bbox; }

    // An estimate, for the undo history's budget.
    uint64_t sizeInBytes() const;

    // Queues the head message; `writeSlicing` queues the box, the trees and the roots after it.
    void writePB(orvn::Chunkstore::WriteContext& context) const;

private:
    std::vector<hy::Reference<PathNode>> m_roots;
    hyLinear::Range3d m_bbox;
    float m_interval;
    float m_offset;
};

} // namespace zoSLC

namespace zoTXN {

inline uint64_t getSize(const zoSLC::Slicing& slicing)
{
    return slicing.sizeInBytes();
}

} // namespace zoTXN
