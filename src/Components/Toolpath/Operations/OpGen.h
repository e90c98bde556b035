// The flow from finished layers of toolpaths to machine operations. It serves one job.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Operations/OpGenSettings.h"
#include "Toolpath/Operations/Operation.h"
#include "Toolpath/QZFlow/Flow.h"

namespace zoTLP {

class OpGen : public QZFlow::Flow<OpGen, std::tuple<const ToolpathGroup>, std::tuple<Operation>> {
public:
    // Reads all its settings here.
    explicit OpGen(const ProjectSettings& settings) : m_settings(settings) {}

    void setup();

    // They cover at least the operations that have been read, and at the end exactly those.
    const FabricationMetadata& totals() const { return m_totals; }

private:
    OpGenSettings m_settings;
    FabricationMetadata m_totals;
};

} // namespace zoTLP
