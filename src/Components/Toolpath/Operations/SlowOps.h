// Slows the extrusion of a layer that would be finished before it has cooled, and adds up the time
// of all that it passes on. One step passes on one layer.
#pragma once

#include "Toolpath/Operations/Operation.h"
#include "Toolpath/QZFlow/Algorithm.h"

namespace zoTLP {

class SlowOps : public QZFlow::Algorithm<std::tuple<const Operation>, std::tuple<Operation>> {
public:
    SlowOps(float minLayerTime, float minExtrudeSpeed, FabricationTime& jobTime)
        : m_minLayerTime(minLayerTime), m_minExtrudeSpeed(minExtrudeSpeed), m_jobTime(jobTime)
    {}

    void iterate(QZFlow::Output<Operation> out);

private:
    float speedFactor(int layer);
    void slow(Operation& op, float factor) const;

    float m_minLayerTime;    // seconds
    float m_minExtrudeSpeed; // cm/s
    FabricationTime& m_jobTime;
};

} // namespace zoTLP
