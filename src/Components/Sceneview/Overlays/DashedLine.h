// A dashed guide of a fixed length in pixels, centred on its line's origin.
#pragma once

#include "Render/Items/Draw.h"
#include "Render/Shaders/StockShaders.h"

#include <optional>

namespace zoDMG {

class DashedLine : public hy::ReferenceCount {
public:
    DashedLine();

    void setLine(const hyLinear::Line& line) { m_line = line; }
    // From now on the dashes stay where they are in the world while the origin slides.
    void lockPatternOrigin(const hyLinear::Point& point) { m_patternOrigin = point; }

    void draw(zoGR::Draw& draw) const;

private:
    hyLinear::Line m_line;
    std::optional<hyLinear::Point> m_patternOrigin;
    hy::Reference<zoGR::DashedShader> m_shader;
};

} // namespace zoDMG
