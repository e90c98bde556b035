// The room that the model leaves for posts over the plate, and the searches for a way through it.
// World coordinates. It knows nothing of the graph, and any number of threads may ask at once.
#pragma once

#include "Slicer/Supports/Collision/ZField.h"
#include "Slicer/Supports/Posts/PlacedModel.h"
#include "Slicer/Supports/Posts/SupportStructureControls.h"

namespace zoSLC {

struct PostSite {
    using Point = hyLinear::Point;

    const PlacedModel& model;
    const ZField& field;
    const hyLinear::ParamPlane& ground;
    const SupportStructureControls& controls;

    const hyLinear::Normal& up() const { return ground.normal; }
    // The most that a post may lean from the vertical.
    double maxTilt() const { return hyLinear::kPi / 2 - controls.supportAngle; }

    // Whether a rod between the points keeps its clearance from the model.
    bool isFree(const Point& a, const Point& b, double radius) const;
    bool isFree(const Point& a, const Point& b) const { return isFree(a, b, controls.postRadius); }

    // A place as low as `base` where a tip that leans away from a wall could end.
    std::optional<Point> adjustTipBase(const Point& tip, const Point& base) const;
    // The free step of that height which comes nearest to `aim`. Steps end above the bases.
    std::optional<Point> stepToward(const Point& from, const Point& aim, double height) const;
    // The nearest point of the plate that one free rod reaches.
    std::optional<Point> pathToGround(const Point& from) const;
};

} // namespace zoSLC
