// Looks for the level bridge that saves the most post length. A vertical plane sweeps over the
// support points, and those that it passes closely are hung from a beam in that plane.
#pragma once

#include "Keel/Linear/Plane.h"
#include "Weft/IntersectWithRay.h"

namespace zoSLC {

// A support point, or a segment of a support that is there already.
struct ActiveElement {
    hyLinear::Point first;
    std::optional<hyLinear::Point> second; // of a segment

    bool isPoint() const { return !second; }
};

struct Bridge {
    struct Support {
        hyLinear::Point point;   // in the bridge's plane, so perhaps beside what it carries
        hyLinear::Point carried; // the element's point, or an end of its segment
        size_t element;
    };

    double score = std::numeric_limits<double>::lowest();
    double height = 0;             // of the beam
    std::vector<Support> supports; // in order along it
};

class BridgeSearch {
public:
    // The rays and the elements must outlive the search.
    BridgeSearch(const zoWFT::IntersectWithRay& rays, double rayStartOffset,
                 const hyLinear::Normal& up, const std::vector<ActiveElement>& elements);

    // Logs a line for every place at which the plane stops.
    void sweep(const hyLinear::Normal& direction);

    // Over all sweeps; the first of equals. It carries at least one point, and neither its beam nor
    // a hanger from what it carries down to the beam enters the model.
    // Without supports when no bridge is worth building.
    const Bridge& best() const { return m_best; }

private:
    class Stop;

    const zoWFT::IntersectWithRay& m_rays;
    double m_rayStartOffset;
    hyLinear::Normal m_up;
    const std::vector<ActiveElement>& m_elements;
    Bridge m_best;
};

} // namespace zoSLC
