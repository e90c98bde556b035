/*
 * Pairs each region with fill settings on the calling thread and computes the lines in jobs that
 * run ahead of the reader. A job owns its settings and region, so it needs nothing from the node.
 */
#include "Toolpath/Flows/GenerateFills.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Fill/CreateFill.h"
#include "Toolpath/Flows/LayerGeometry.h"

namespace zoTLP {

float fillAngle(const FillSettings& settings, std::int32_t layer)
{
    const auto count = static_cast<std::int64_t>(settings.angles.size());
    // The second remainder brings negative layers into range: with 3 angles, layer -1 gives -1 + 3
    // = 2, the last angle.
    return settings.angles.at(static_cast<std::size_t>((layer % count + count) % count));
}

void GenerateFills::iterate(QZFlow::Output<ToolpathGroup> out)
{
    const auto makeJob = [this](Region region) {
        FillSettings settings;
        // The empty check has to come first, as the selector is given the first toolpath.
        if (region.toolpaths.empty() || !m_select(settings, region.toolpaths.front()))
            settings.enabled = false;
        return [settings = std::move(settings), region = std::move(region)] {
            return fill(settings, region);
        };
    };
    m_work.step(input(), inputEnd(), makeJob, [&](Result result) {
        if (result.filled) {
            TP_LOG("TPFLOW", 1) << "GenerateFills: layer=" << result.lines.layer
                                << " sparse=" << result.sparse << " fill=" << result.lines.size()
                                << std::endl;
        }
        *out++ = std::move(result.lines);
    });
}

GenerateFills::Result GenerateFills::fill(const FillSettings& settings, const Region& region)
{
    // The empty group still carries the layer number of its region.
    if (!settings.enabled)
        return {emptyGroup(region.layer)};
    return {createFill(settings, region, fillAngle(settings, region.layer), region.layer), true,
            settings.sparse};
}

} // namespace zoTLP
