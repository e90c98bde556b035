/*
 * Wires the stages that turn layers of toolpaths into operations. Placement and the first-layer
 * bump come before conversion, so the commands are made from final coordinates. Slowing and
 * progress work on finished operations.
 */
#include "Toolpath/Operations/OpGen.h"

#include "Toolpath/Operations/OpsFromToolpaths.h"
#include "Toolpath/Operations/SetProgress.h"
#include "Toolpath/Operations/SlowOps.h"
#include "Toolpath/Operations/ToolpathPlacement.h"

namespace zoTLP {

using QZFlow::AlgoFactory;

void OpGen::setup()
{
    // OpGenSettings has refused an offset of fewer than three values, so these indexes are in
    // range.
    const std::vector<float>& offset = m_settings.bed_offset;
    auto& toolpaths = makeNode(AlgoFactory<FlattenToolpathGroups>(), input());
    auto& placed =
        makeNode(AlgoFactory<TransformToolpaths>(offset[0], offset[1], offset[2]), toolpaths);
    auto& bumped = makeNode(AlgoFactory<BumpFirstLayer>(m_settings.raft_zbump), placed);

    auto& filamentCounter = add(CalculateExtrudeLength{&m_totals.extrudeLength});
    auto& operations = makeNodeObserved(AlgoFactory<OpsFromToolpaths>(m_settings.factory),
                                        filamentCounter, bumped);
    auto& slowed = makeNode(AlgoFactory<SlowOps>(m_settings.min_layer_time,
                                                 m_settings.speed_extrude_minimum, m_totals.time),
                            operations);

    // Progress goes last, behind the stage that is given the same time total.
    if (m_settings.emit_progress)
        output().consume(makeNode(AlgoFactory<SetProgress>(m_totals.time), slowed));
    else
        output().consume(slowed);
}

} // namespace zoTLP
