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
        hyLinear::Point point; // in the bridge's plane, so perhaps beside the element
        size_t element;
    };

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

    // Over all sweeps; the first of equals. It carries at least one point, and stays off the model.
    const std::optional<Bridge>& best() const { return m_best; }

private:
    using Supports = std::vector<Bridge::Support>;

    void selectBridge(const Supports& crossings);
    void consider(Bridge& bridge);
    // None for a bridge that is not worth building. Counts only the first `count` supports.
    std::optional<double> score(const Bridge& bridge, size_t count) const;
    bool collides(const Bridge& bridge, size_t last) const;

    const zoWFT::IntersectWithRay& m_rays;
    double m_rayStartOffset;
    hyLinear::Normal m_up;
    const std::vector<ActiveElement>& m_elements;
    hyLinear::Normal m_beamDirection; // of the current sweep
    std::optional<Bridge> m_best;
    double m_bestScore = std::numeric_limits<double>::lowest();
};

} // namespace zoSLC
