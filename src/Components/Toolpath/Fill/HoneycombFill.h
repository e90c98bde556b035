// Hexagons whose sides are one spacing long. Even layers lay waves, which double every level wall;
// odd layers lay zigzags along the slanted walls.
#pragma once

#include "Toolpath/Fill/Fill.h"

namespace zoTLP {

class HoneycombFill : public Fill {
public:
    // A negative layer counts as even.
    HoneycombFill(float spacing, float angle, int layer)
        : Fill(spacing, angle), m_isOddLayer(layer > 0 && layer % 2 == 1)
    {}

    void computeDefGeom(hyLinear::Range2d& bounds, ToolpathGroup& pattern,
                        double width) const override;
    std::string getName() const override { return "Honeycomb"; }

private:
    bool m_isOddLayer;
};

} // namespace zoTLP
