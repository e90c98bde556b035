#include "Toolpath/Geometry/RegionGeometry.h"

#include "Toolpath/Geometry/Collation.h"

#include <algorithm>
#include <iterator>

namespace zoTLP {
namespace {

// Makes regions of an operation's results, which inherit from its input.
std::vector<Region> toRegions(const ClipperLib::Paths& paths, ToolpathSpan input, LoopSource source)
{
    ToolpathGroup group;
    group.toolpaths.reserve(paths.size());
    addClipperPathsToToolpaths(paths, group);
    inheritMetadata(group, input);
    return collate(std::move(group), paths, source);
}

std::vector<Region> collateCopies(ToolpathSpan loops)
{
    ToolpathGroup group(std::vector<Toolpath>(loops.begin(), loops.end()));
    group.layer = loops.layer();
    return collatePolysWithClipper(std::move(group));
}

void appendOffset(const Region& region, double delta, double miterLimit, int perimeterIndex,
                  std::vector<Region>& results)
{
    for (Region& result : offset(region, delta, miterLimit)) {
        for (Toolpath& toolpath : result.toolpaths)
            toolpath.metadata.perimeterIndex = perimeterIndex;
        results.push_back(std::move(result));
    }
}

} // namespace

void inheritMetadata(ToolpathGroup& group, ToolpathSpan source)
{
    group.layer = source.layer();
    if (source.empty())
        return;
    for (Toolpath& toolpath : group) {
        const bool hole = toolpath.isHole();
        toolpath.metadata = source[0].metadata;
        toolpath.metadata.hole = hole;
    }
}

std::vector<Region> offset(ToolpathSpan loops, double delta, double miterLimit)
{
    return toRegions(offsetUncollated(loops, delta, miterLimit), loops, LoopSource::Clipper);
}

std::vector<Region> offsetMult(ToolpathSpan loops, const std::vector<double>& offsets,
                               double miterLimit, std::vector<Region>* innermost)
{
    std::vector<Region> results;
    std::vector<Region> current = collateCopies(loops);
    for (std::size_t step = 0; step < offsets.size(); ++step) {
        const int perimeterIndex = step + 1 < offsets.size() ? int(step) : kInnerPerimeter;
        std::vector<Region> next;
        for (const Region& region : current)
            appendOffset(region, offsets[step], miterLimit, perimeterIndex, next);
        if (step > 0)
            std::move(current.begin(), current.end(), std::back_inserter(results));
        current = std::move(next);
    }
    if (innermost)
        *innermost = current;
    if (!offsets.empty())
        std::move(current.begin(), current.end(), std::back_inserter(results));
    return results;
}

std::vector<Region> clip(ToolpathSpan subject, ToolpathSpan clipLoops, ToolpathClipType type,
                         ToolpathFillType subjectFill, ToolpathFillType clipFill, bool subjectOpen)
{
    const bool loopsOnly =
        !subjectOpen && std::all_of(subject.begin(), subject.end(),
                                    [](const Toolpath& toolpath) { return toolpath.closed(); });
    return toRegions(clipUncollated(subject, clipLoops, type, subjectFill, clipFill, subjectOpen),
                     subject, loopsOnly ? LoopSource::Clipper : LoopSource::Unknown);
}

std::vector<Region> collatePolysWithClipper(ToolpathGroup group)
{
    ClipperLib::Paths paths;
    addToolpathsToClipperPaths(group, paths);
    return collate(std::move(group), paths, LoopSource::Unknown);
}

} // namespace zoTLP
