// Builds the operations of a job, in the order in which they are printed. It carries the machine's
// state from one to the next: the tool's position, the tool in use, and which tools are retracted.
#pragma once

#include "Toolpath/Operations/CommandFactory.h"
#include "Toolpath/Operations/OpGenSettings.h"
#include "Toolpath/Operations/Operation.h"

#include <map>

namespace zoTLP {

// Every builder that takes a toolpath throws std::out_of_range for one without points.
template <class Commands>
class OperationFactory {
public:
    explicit OperationFactory(OperationFactorySettings settings);

    Operation printStart(int layer);
    Operation layerStart(int layer) const;
    Operation layerEnd(int layer) const;
    Operation moveToPark();
    Operation printEnd(int layer);

    // Chooses among the builders below.
    Operation operationFromToolpath(const Toolpath& toolpath);

    // Changes the tool when needed, and feeds as much filament as the bead has volume.
    Operation beadBasic(const Toolpath& toolpath, float feedRate, float filamentDiameter,
                        CommandText name);
    Operation beadRaft(const Toolpath& toolpath);
    Operation beadInfill(const Toolpath& toolpath);
    // The long retraction of a tool that goes idle, or its reverse. Each happens at most once in a
    // row.
    Operation retractRestartCurrentExtruder(bool retract);

    // A travel takes the tool to be at its first point already. It changes height on the spot,
    // rising first or descending last, so that it crosses the part at the greater height. One
    // longer than a centimetre crosses at least a millimetre over the plate.
    Operation rapidBasic(const Toolpath& toolpath);
    Operation rapidDry(const Toolpath& toolpath);
    Operation rapidLeaky(const Toolpath& toolpath);
    Operation opTipWipe(const Toolpath& toolpath);

private:
    Operation buildFor(const Toolpath& toolpath);
    Operation bead(const Toolpath& toolpath, Operation::Kind kind, float feedRate,
                   CommandText name);
    float beadFeedRate(const Toolpath& toolpath, float feedRate) const;

    void addMoveTo(Operation& op, ToolpathPoint target, float feedRate, CommandText comment);
    void addTravel(Operation& op, const Toolpath& toolpath);
    void addHoming(Operation& op);
    void addHeating(Operation& op) const;
    void addStartTool(Operation& op);
    void addToolFrameMove(Operation& op);
    void addToolChange(Operation& op, const Toolpath& toolpath);
    void addLongRetraction(Operation& op, bool retract);
    void addIdleToolRestarts(Operation& op);

    const OperationFactorySettings::Profile& profile() const { return m_settings.profile; }
    const OperationFactorySettings::PrinterType& printer() const { return m_settings.printerType; }
    bool heatsBed() const { return printer().bed_temp_max > 0 && m_settings.temp_bed > 0; }
    std::vector<std::uint32_t> heatedTools() const;

    OperationFactorySettings m_settings;
    ToolpathPoint m_position;
    float m_maxZ = 0;            // of the beads so far
    bool m_leavingStart = false; // the tool waits over the origin for the job's first travel
    std::map<std::uint32_t, bool> m_retracted;
    std::uint32_t m_currentTool = 0;
};

extern template class OperationFactory<CommandFactory>;

} // namespace zoTLP
