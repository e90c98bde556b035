// Joins the two halves of generation: regions to toolpaths, and toolpaths to operations.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Operations/Operation.h"
#include "Toolpath/QZFlow/Flow.h"
#include "Toolpath/Settings/ProjectSettings.h"

namespace zoTLP {

class OpFlowFromRegions
    : public QZFlow::Flow<OpFlowFromRegions, std::tuple<>, std::tuple<Operation>> {
public:
    // The regions and the settings must outlive the flow.
    OpFlowFromRegions(QZFlow::DynamicConsumer<Region>& regions, const ProjectSettings& settings,
                      std::function<void(const ToolpathGroup&)> onLayer)
        : m_regions(regions), m_settings(settings), m_onLayer(std::move(onLayer))
    {}

    void setup();

    // Null until the flow is set up.
    const FabricationMetadata* totals() const { return m_totals; }

private:
    QZFlow::DynamicConsumer<Region>& m_regions;
    const ProjectSettings& m_settings;
    std::function<void(const ToolpathGroup&)> m_onLayer;
    const FabricationMetadata* m_totals = nullptr;
};

} // namespace zoTLP
