// Adds a progress command wherever the printing time passes a whole percent. That needs the time of
// the whole job, so priming generates all operations and holds them in memory.
#pragma once

#include "Toolpath/Operations/Operation.h"
#include "Toolpath/QZFlow/Algorithm.h"

namespace zoTLP {

class SetProgress : public QZFlow::Algorithm<std::tuple<const Operation>, std::tuple<Operation>> {
public:
    // The stage upstream adds to `jobTime` as it runs.
    explicit SetProgress(const FabricationTime& jobTime) : m_jobTime(jobTime) {}

    void prime(QZFlow::Output<Operation> out);
    void iterate(QZFlow::Output<Operation> out);

private:
    int percentDone() const;

    const FabricationTime& m_jobTime;
    float m_totalTime = 0;
    float m_elapsedTime = 0;
    int m_lastPercent = 0;
};

} // namespace zoTLP
