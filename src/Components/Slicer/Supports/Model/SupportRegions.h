// What on a mesh needs support: its lowest points, its lowest edges and the areas that face down.
#pragma once

#include "Slicer/Supports/Model/ConnectedFaceSet.h"
#include "Weft/EdgeChain.h"

namespace zoSLC {

struct SupportRegions : hy::ReferenceCount {
    std::vector<zoWFT::VertexID> vertices;
    std::vector<hy::Reference<zoWFT::EdgeChain>> edgeChains;
    std::vector<hy::Reference<ConnectedFaceSet>> faceSets;

    bool empty() const { return vertices.empty() && edgeChains.empty() && faceSets.empty(); }
    void clear();
    int64_t sizeInBytes() const;
};

} // namespace zoSLC

namespace zoTXN {

inline uint64_t getSize(const zoSLC::SupportRegions& regions)
{
    return regions.sizeInBytes();
}

} // namespace zoTXN
