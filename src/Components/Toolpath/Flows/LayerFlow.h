// The base of the flows that make a job's toolpaths: a flow that reads the project settings when it
// is set up. The settings must outlive it.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/QZFlow/Flow.h"
#include "Toolpath/Settings/ProjectSettings.h"

namespace zoTLP {

template <class Derived, class InputTuple, class OutputTuple>
class LayerFlow : public QZFlow::Flow<Derived, InputTuple, OutputTuple> {
public:
    explicit LayerFlow(const ProjectSettings& settings) : m_settings(settings) {}

protected:
    const ProjectSettings& m_settings;
};

} // namespace zoTLP
