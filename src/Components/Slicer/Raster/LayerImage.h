// The grey image of one slice, lit where the slice is solid.
//
// It is kept as the places at which the level changes along each row, so making and holding it
// costs in proportion to the slice's outline, however many pixels the image has.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/IOStream.h"
#include "Slicer/PathNode.h"
#include "Slicer/Raster/LayerSettings.h"

#include <cstdint>

namespace zoSLC {

class LayerImage {
public:
    // The root may be null. What lies beyond the image is cut off.
    LayerImage(const PathNode* root, const LayerSettings& settings);

    // An 8-bit grey PNG, seen from above with the largest y at the top.
    hyUtil::Error writePng(hyOS::IOStream& stream) const;

private:
    class Painter;

    // Pixels of one level that is not black.
    struct Run {
        int line; // from the smallest y
        int firstColumn;
        int length;
        uint8_t level;
    };

    int m_width;
    int m_height;
    std::vector<Run> m_runs; // by line, then by column
};

} // namespace zoSLC
