// The settings of post supports. Lengths are centimetres on the printer.
#pragma once

namespace zoSLC {

struct SupportStructureControls {
    // Points lower than half of this get no support, and tips that end lower stand on the plate.
    double minPostHeight = 0;
    double tipLength = 0;
    double tipRadius = 0;
    // The height of a post's base. Posts merge and step only above it.
    double baseLength = 0;
    double baseRadius = 0;
    double postRadius = 0;
    // The least angle between a post and the plate, and the most that one may lean toward a base.
    double supportAngle = 0;
    // The gap that posts keep from the model.
    double clearance = 0;
    // The height between two struts on a post; 0 for no struts.
    double strutSpacing = 0;
    // Whether posts that cannot reach the plate may stand on the model.
    bool supportOnModel = false;
};

} // namespace zoSLC
