// The base of the fill patterns. A pattern draws one tile; the base repeats it over a grid, turned
// by the fill angle, and keeps what lies inside a boundary.
//
// The grid is anchored on a range that the caller chooses, never on the boundary. A line that is
// level in its tile runs along (cos angle, -sin angle).
#pragma once

#include "Toolpath/Fill/PatternGrid.h"

#include <optional>
#include <string>

namespace zoTLP {

class Fill {
public:
    Fill(float spacing, float angle) : m_spacing(spacing), m_angle(angle) {}
    virtual ~Fill() = default;

    float getSpacing() const { return m_spacing; }
    void setSpacing(float spacing) { m_spacing = spacing; }
    float getAngle() const { return m_angle; }
    void setAngle(float angle) { m_angle = angle; }

    // Appends the fill of `boundary`, outer loops and holes alike, row by row and all one way.
    virtual void generate(ToolpathGroup& out, ToolpathSpan boundary,
                          const hyLinear::Range2d& range) const;
    // Appends the whole pattern over the boundary's box, uncut and in the frame of the grid.
    void canonicalOnly(ToolpathGroup& out, ToolpathSpan boundary) const;
    // None without a finite spacing above 0, a range with extent and a tile with lines.
    std::optional<PatternGrid> layOutGrid(const hyLinear::Range2d& range) const;

    // Added to the size of the tile's bounds to give the pitch of the grid.
    virtual double getVerticalGap() const { return 0; }
    virtual double getHorizontalGap() const { return 0; }
    // Draws the tile, as PatternGrid needs it. `width` is that of the whole grid.
    virtual void computeDefGeom(hyLinear::Range2d& bounds, ToolpathGroup& pattern,
                                double width) const = 0;
    virtual std::string getName() const = 0;

    // The frame and the extent of the grid.
    static hyLinear::AffineMatrix2 computeRotation(const hyLinear::Point2& centre, double angle);
    static hyLinear::Range2d computeRotatedBbox(double angle, const hyLinear::Range2d& range);
    static hyLinear::Range2d computeMainBounds(const hyLinear::Range2d& rotated,
                                               const hyLinear::Range2d& patternBounds);
    static void expandBbox(hyLinear::Range2d& range, double fraction); // half of it on each side
    static hyLinear::Range2d computeBounds(const hyLinear::Point2& a, const hyLinear::Point2& b);
    static bool isRowByRowDirection(const Toolpath& line);
    static bool isColByColDirection(const Toolpath& line);

    // Polylines by parameter: its whole part is a segment's index, the rest the place on the
    // segment.
    static ToolpathPoint computePointOnSegmentFromParam(const ToolpathPoint& p0,
                                                        const ToolpathPoint& p1, double t);
    // Appends the stretch from a to b; nothing when that is not on the polyline.
    static void computeNewToolpathFromIntersectionParams(Toolpath& out, const Toolpath& polyline,
                                                         double a, double b);
    // Appends the polyline with extra points at the parameters, which are left sorted and distinct.
    static void computeNewToolpathFromIntersectionParams(Toolpath& out,
                                                         std::vector<double>& parameters,
                                                         const Toolpath& polyline);
    // Appends the points for the parameters strictly within the segment p0-p1 of index `segment`.
    static void computePointsFromIntersectionParams(Toolpath& out, double segment,
                                                    const ToolpathPoint& p0,
                                                    const ToolpathPoint& p1,
                                                    const std::vector<double>& parameters);

    static void createToolpathFromRange(Toolpath& out, const hyLinear::Range2d& range);
    static ToolpathPoint AssignToolpathPoint(const hyLinear::Point2& point)
    {
        return {static_cast<float>(point.x), static_cast<float>(point.y)};
    }

protected:
    bool hasUsableSpacing() const { return std::isfinite(m_spacing) && m_spacing > 0; }

private:
    float m_spacing;
    float m_angle;
};

} // namespace zoTLP
