// Cuts a closed profile (x the radius, y the height) where it touches the axis of revolution.
#pragma once

#include "Shapes/Polyline2d.h"

namespace hyModeling {

class SplitPolyline {
public:
    // Only a piece's first and last point can lie on the axis.
    struct Piece {
        std::vector<hyLinear::Point2> points;
        bool startsOnAxis = false;
        bool endsOnAxis = false;
    };

    // Points with a negative radius count as on the axis, and are moved there.
    explicit SplitPolyline(const hyGeom::Polyline2d& profile);

    // The first piece runs from the lowest axis point to the highest; the others lead back down
    // from one axis point to the next.
    std::vector<Piece> split() const;

private:
    void dropInsidesOfAxisRuns();
    std::vector<hyLinear::Point2> gatherPoints(int from, int to) const;

    std::vector<hyLinear::Point2> m_points;
    std::vector<int> m_axisIndices; // By rising height, one for each height.
};

} // namespace hyModeling
