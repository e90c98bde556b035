// The camera that the user steers in the 3-D view: it turns about a target point, which it keeps
// above the plate, pans in the view's plane and zooms towards the target.
#pragma once

#include "Keel/Linear/Range.h"
#include "Shapes/Camera.h"

#include <vector>

namespace zoQ {

class OrbitCamera {
public:
    // Shows the boxes whole. With none, or none that holds anything, shows the front of the plate
    // of this volume, or of a common size when the volume is empty too.
    void fit(const std::vector<hyLinear::Range3d>& boxes, const hyLinear::Range3d& volume);
    // By a pointer's move in pixels: rightwards turns the scene to the right, downwards tilts it
    // towards the viewer.
    void orbit(double dx, double dy);
    // Moves the target with the pointer, so that what lies at the target follows it, in a view of
    // this height.
    void pan(double dx, double dy, int viewHeight);
    // Positive notches go closer.
    void zoom(double notches);

    // The scene's camera for a view of this size; pixels from its top left, y down.
    hyGeom::Camera camera(double width, double height) const;

private:
    double m_yaw = -1.5707963267948966; // rad, about the vertical; the front of the plate
    double m_pitch = 1.0;               // rad, from the vertical
    double m_distance = 60;             // cm from the target
    hyLinear::Point m_target;
};

} // namespace zoQ
