// The boundary itself, and then inset after inset until nothing is left. It needs no grid.
#pragma once

#include "Toolpath/Fill/Fill.h"

namespace zoTLP {

class ConcentricFill : public Fill {
public:
    explicit ConcentricFill(float spacing) : Fill(spacing, 0) {}

    void generate(ToolpathGroup& out, ToolpathSpan boundary,
                  const hyLinear::Range2d& range) const override;
    void computeDefGeom(hyLinear::Range2d&, ToolpathGroup&, double) const override {}
    std::string getName() const override { return "Concentric"; }
};

} // namespace zoTLP
