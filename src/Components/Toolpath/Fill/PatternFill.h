// A fill pattern as a value: its type, its spacing and its angle.
#pragma once

#include "Toolpath/Fill/Fill.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <memory>

namespace zoTLP {

class PatternFill {
public:
    explicit PatternFill(PatternFillType pattern = PatternFillType::Rectilinear, float spacing = 1,
                         float angle = 0)
        : m_pattern(pattern), m_spacing(spacing), m_angle(angle)
    {}

    void init() { *this = PatternFill(); }
    PatternFillType getName() const { return m_pattern; }
    float getSpacing() const { return m_spacing; }
    float getAngle() const { return m_angle; }

    // Every type but Concentric and Honeycomb is drawn as Rectilinear.
    std::unique_ptr<Fill> makeFill(int layer) const;
    // Appends the fill, with no metadata of its own. The grid is anchored on `range` if that
    // contains the boundary, and on the boundary otherwise.
    void generate(ToolpathGroup& out, const ToolpathGroup& boundary, const hyLinear::Range2d& range,
                  unsigned layer) const;

    static bool isSolidFill(PatternFillType type) { return type < PatternFillType::Lines; }
    static PatternFillType stringToFillType(const std::string& name)
    {
        return zoTLP::stringToFillType(name);
    }

private:
    PatternFillType m_pattern;
    float m_spacing;
    float m_angle;
};

} // namespace zoTLP
