/*
 * Chains toolpath generation into operation generation and keeps a pointer to the totals, which
 * belong to the second stage and grow with it.
 */
#include "Toolpath/Operations/OpFlowFromRegions.h"

#include "Toolpath/Generation/ToolpathGenFlow.h"
#include "Toolpath/Operations/OpGen.h"

namespace zoTLP {

void OpFlowFromRegions::setup()
{
    auto& toolpaths = makeFlow<ToolpathGenFlow>(m_onLayer, m_settings);
    toolpaths.input().consume(m_regions);

    auto& operations = makeFlow<OpGen>(m_settings);
    operations.input().consume(toolpaths);
    m_totals = &operations.totals();
    output().consume(operations);
}

} // namespace zoTLP
