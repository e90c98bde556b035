// A number that runs from 0 to 1 over a duration, from the moment it is made: once or over and
// over, forwards or in reverse. It is read at the manager's frame time.
#pragma once

#include "Trellis/Attribute.h"

#include <set>

namespace zoANM {

class Manager;

class Interval : public zoSupport::Attribute<double> {
public:
    Interval(Manager& manager, double duration, bool cyclic);
    Interval(const Interval&) = delete;
    Interval& operator=(const Interval&) = delete;
    ~Interval() override;

    double startTime() const { return m_startTime; }
    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    void setReverse(bool reverse) { m_reverse = reverse; }
    void setCyclic(bool cyclic) { m_cyclic = cyclic; }

    // Turns back from the present value. Does nothing once the interval has come to rest.
    void reverse();

    // A cyclic interval is not clamped before its start.
    double evaluate() const override;
    // Whether the value still changes.
    bool dynamic() const override;

private:
    double progress() const;

    Manager& m_manager;
    double m_startTime; // s, on the manager's clock
    double m_duration;  // s
    bool m_reverse = false;
    bool m_cyclic;
};

bool anyDynamic(const std::set<Interval*>& intervals);

} // namespace zoANM
