// The entry to generation: from the sliced regions of a job to its machine operations.
#pragma once

#include "Keel/Error.h"
#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Operations/Operation.h"
#include "Toolpath/QZFlow/DynamicConsumer.h"
#include "Toolpath/Settings/ProjectSettings.h"

#include <functional>

namespace zoTLP {

using OperationCallback = std::function<void(const Operation&, const FabricationMetadata&)>;

// `regions` is connected but not primed, and yields ascending layers. The three callables run on
// the calling thread:
// - `onOperation` gets each operation in order, with the live totals. These may run ahead, and are
//   those of the job at the last operation.
// - `onLayer` gets each layer's toolpaths, without the bed offset, before any of its operations.
// - `cancelled` is asked after each operation; true ends the run with the error "Cancelled.".
// Exceptions, of the settings, the stages or the callables, pass through.
hyUtil::Error computeOpStream(const ProjectSettings& settings,
                              QZFlow::DynamicConsumer<Region>& regions,
                              OperationCallback onOperation,
                              std::function<void(const ToolpathGroup&)> onLayer,
                              std::function<bool()> cancelled);

} // namespace zoTLP
