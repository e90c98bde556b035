// The speed of a pointer from its last few positions, and where it would come to rest if flicked.
#pragma once

#include "Sceneview/Events/Event.h"

namespace zoEV {

class Velocity {
public:
    // In inches per second squared, so that a flick feels the same on every display.
    explicit Velocity(double deceleration);

    void start(const Point& position, double time);
    void update(const Point& position, double time);
    // An update, then smooth().
    void end(const Point& position, double time);
    // Takes the velocity from the samples so far.
    void smooth();

    // In pixels per second.
    double value() const;
    double value(const hyLinear::Vector&) const { return value(); }
    // How long the pointer would coast, and to where.
    void extrapolate(double& time, hyLinear::Point2& point) const;

private:
    // The z of these is time.
    std::vector<hyLinear::Point> m_samples{hyLinear::Point()}; // Oldest first; never empty.
    hyLinear::Vector m_velocity;
    double m_deceleration; // pixels/s^2
};

} // namespace zoEV
