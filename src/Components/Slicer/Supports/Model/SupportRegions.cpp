/*
 * Empties support regions and estimates their size from the ids alone, without containers or
 * cached boundaries.
 */
#include "Slicer/Supports/Model/SupportRegions.h"

namespace zoSLC {

void SupportRegions::clear()
{
    vertices.clear();
    edgeChains.clear();
    faceSets.clear();
}

int64_t SupportRegions::sizeInBytes() const
{
    int64_t size = vertices.size() * sizeof(zoWFT::VertexID);
    // Null chains and null face sets count as zero.
    for (const auto& chain : edgeChains)
        size += chain ? chain->data().size() * sizeof(zoWFT::EdgeID) : 0;
    for (const auto& faceSet : faceSets)
        size += faceSet ? faceSet->sizeInBytes() : 0;
    return size;
}

} // namespace zoSLC
