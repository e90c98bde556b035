/*
 * Pairs each inner region with the outlines of the layer below it and searches for bridges in jobs
 * that may run ahead on the pool. Reading the inputs, numbering the bridges and emitting them stay
 * in the calling thread, where results come back in input order. Both inputs must therefore arrive
 * in rising layer order.
 */
#include "Toolpath/Generation/BridgeStage.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"

namespace zoTLP {
namespace {

DetectedBridges detectOver(const LayerLoops* below, const ToolpathGroup& current,
                           const BridgeSettings& settings)
{
    if (!below)
        return {};
    // The debug drawings show the whole layer below.
    if (isLogOn("BRIDGING", 3))
        return detectBridges(settings, current, below->all());
    return detectBridges(settings, current, below->near(current));
}

} // namespace

void IdentifyBridges::iterate(QZFlow::Output<ToolpathGroup> toolpaths,
                              QZFlow::Output<ToolpathGroup> regions)
{
    while (!atEnd<1>() && input<1>()->layer <= 0)
        ++input<1>();
    // A reader left standing would keep every later inner region in memory.
    if (!m_settings.bridging_enabled)
        input<1>() = inputEnd<1>();

    const auto makeJob = [this](Region inner) {
        // Looked up before the job starts, because it reads input 0 and moves m_below. The job
        // keeps its own share of the layer, which stays alive when m_below has moved on.
        auto below = layerBelow(inner.layer);
        return [settings = m_settings, current = ToolpathGroup(std::move(inner)), below] {
            return Result{current.layer, detectOver(below.get(), current, settings)};
        };
    };
    const auto emitResult = [&](Result result) {
        emitGroups(std::move(result), toolpaths, regions);
    };
    // One call passes on up to numThreads() results. When neither input nor jobs are left, the
    // rest of the outlines is read off before returning.
    for (int i = 0; i < numThreads(); ++i) {
        if (!m_work.step(input<1>(), inputEnd<1>(), makeJob, emitResult)) {
            drain<0>();
            return;
        }
    }
}

// Null when the outlines end before that layer.
std::shared_ptr<const LayerLoops> IdentifyBridges::layerBelow(std::int32_t layer)
{
    // This only moves forward: for layer 5 it reads until it holds layer 4, and further regions of
    // layer 5 reuse that one.
    while (!m_below || m_below->all().layer < layer - 1) {
        if (atEnd<0>())
            return nullptr;
        m_below = std::make_shared<const LayerLoops>(next<0>());
    }
    return m_below;
}

void IdentifyBridges::emitGroups(Result result, QZFlow::Output<ToolpathGroup> toolpaths,
                                 QZFlow::Output<ToolpathGroup> regions)
{
    std::vector<ToolpathGroup> lines;
    std::vector<ToolpathGroup> outlines;
    numberBridges(lines, outlines, std::move(result.detected));
    TP_LOG("TPFLOW", 1) << "IdentifyBridges: layer=" << result.layer
                        << " bridgeTps=" << lines.size() << " brideRegions=" << outlines.size()
                        << std::endl;

    if (lines.empty()) {
        lines.push_back(emptyGroup(result.layer));
        outlines.push_back(emptyGroup(result.layer));
    }
    std::move(lines.begin(), lines.end(), toolpaths);
    std::move(outlines.begin(), outlines.end(), regions);
}

} // namespace zoTLP
