/*
 * Pulls a job's operations one by one out of a flow that lives on this call's stack and hands each
 * to the callback.
 */
#include "Toolpath/Operations/ComputeOpStream.h"

#include "Toolpath/Operations/OpFlowFromRegions.h"

namespace zoTLP {

hyUtil::Error computeOpStream(const ProjectSettings& settings,
                              QZFlow::DynamicConsumer<Region>& regions,
                              OperationCallback onOperation,
                              std::function<void(const ToolpathGroup&)> onLayer,
                              std::function<bool()> cancelled)
{
    OpFlowFromRegions flow(regions, settings, std::move(onLayer));
    QZFlow::DynamicConsumer<Operation> operations;
    operations.consume(flow);
    operations.prime();
    for (const Operation& operation : operations) {
        // The totals pointer is null until the flow has been set up, so it is read only once an
        // operation has arrived.
        onOperation(operation, *flow.totals());
        if (cancelled())
            return {hyUtil::Error::kFailure, "Cancelled."};
    }
    return {};
}

} // namespace zoTLP
