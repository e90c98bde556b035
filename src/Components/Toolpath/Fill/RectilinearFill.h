// Straight parallel lines, one spacing apart.
#pragma once

#include "Toolpath/Fill/Fill.h"

namespace zoTLP {

class RectilinearFill : public Fill {
public:
    using Fill::Fill;

    // The same distance that computeDefGeom puts between neighbouring lines, so rows set apart by
    // this gap carry on its even pattern.
    double getVerticalGap() const override { return getSpacing(); }
    void computeDefGeom(hyLinear::Range2d& bounds, ToolpathGroup& pattern,
                        double width) const override;
    std::string getName() const override { return "Rectilinear"; }
};

} // namespace zoTLP
