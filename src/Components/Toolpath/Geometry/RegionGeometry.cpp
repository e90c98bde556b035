/*
 * Runs polygon operations on toolpaths and sorts the resulting loops into regions. Offsets and
 * boolean operations take one path: the uncollated result becomes toolpaths, these inherit from
 * the input, and collation then joins holes to outer loops. Repeated offsets are built as one
 * chain for each input region, which can be kept as it is or flattened into rings.
 */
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
    // Has to come before collation, which takes the group away. `paths` stays alongside as the
    // same loops in Clipper's units.
    inheritMetadata(group, input);
    return collate(std::move(group), paths, source);
}

std::vector<Region> collateCopies(ToolpathSpan loops)
{
    // The span only views its toolpaths, while collation takes a group of its own, so they are
    // copied and the layer is set by hand.
    ToolpathGroup group(std::vector<Toolpath>(loops.begin(), loops.end()));
    group.layer = loops.layer();
    return collatePolysWithClipper(std::move(group));
}

void appendOffset(const Region& region, double delta, double miterLimit, int perimeterIndex,
                  std::vector<Region>& results)
{
    for (Region& result : offset(region, delta, miterLimit)) {
        // Set after the offset, whose results all carry the metadata of the region's first
        // toolpath, its perimeter index included.
        for (Toolpath& toolpath : result.toolpaths)
            toolpath.metadata.perimeterIndex = perimeterIndex;
        results.push_back(std::move(result));
    }
}

} // namespace

void inheritMetadata(ToolpathGroup& group, ToolpathSpan source)
{
    group.layer = source.layer();
    // Without a toolpath to inherit from, the group takes the layer alone and keeps its metadata.
    if (source.empty())
        return;
    for (Toolpath& toolpath : group) {
        // Saved because the next assignment overwrites the whole metadata, and the flag belongs to
        // this loop, not to the source.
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
    return ringsOf(offsetChains(loops, offsets, miterLimit), innermost);
}

std::vector<OffsetChain> offsetChains(ToolpathSpan loops, const std::vector<double>& offsets,
                                      double miterLimit)
{
    std::vector<OffsetChain> chains;
    for (Region& outline : collateCopies(loops)) {
        OffsetChain& chain = chains.emplace_back();
        chain.outline = std::move(outline);
        // Sized up front, so that `into` stays valid while the step before is read, and so that
        // each chain has as many steps as there are offsets, even where a region vanishes early.
        chain.steps.resize(offsets.size());
        for (std::size_t step = 0; step < offsets.size(); ++step) {
            // Three offsets give the indices 0, 1 and kInnerPerimeter; a single one gives
            // kInnerPerimeter at once.
            const int perimeterIndex = step + 1 < offsets.size() ? int(step) : kInnerPerimeter;
            std::vector<Region>& into = chain.steps[step];
            if (step == 0) {
                appendOffset(chain.outline, offsets[step], miterLimit, perimeterIndex, into);
                continue;
            }
            // Each offset counts from the step before, not from the outline: -1 and then -2 leave
            // the second ring 3 inside the outline.
            for (const Region& region : chain.steps[step - 1])
                appendOffset(region, offsets[step], miterLimit, perimeterIndex, into);
        }
    }
    return chains;
}

std::vector<Region> ringsOf(std::vector<OffsetChain> chains, std::vector<Region>* innermost)
{
    // Copied out first, as the loop below moves the regions out of the chains.
    if (innermost)
        *innermost = innermostOf(chains);
    // Step by step, and within a step region by region: each step offsets the regions of the one
    // before in their order, whichever region they came from.
    std::vector<Region> results;
    // The first chain speaks for all, so the chains must have equally many steps, as those of one
    // offsetChains call do.
    const std::size_t steps = chains.empty() ? 0 : chains.front().steps.size();
    for (std::size_t step = 0; step < steps; ++step) {
        for (OffsetChain& chain : chains)
            std::move(chain.steps[step].begin(), chain.steps[step].end(),
                      std::back_inserter(results));
    }
    return results;
}

std::vector<Region> innermostOf(const std::vector<OffsetChain>& chains)
{
    std::vector<Region> last;
    for (const OffsetChain& chain : chains) {
        // The outline stands in only when there were no offsets. A chain whose last step came out
        // empty adds nothing, even if earlier steps hold regions.
        if (chain.steps.empty())
            last.push_back(chain.outline);
        else
            last.insert(last.end(), chain.steps.back().begin(), chain.steps.back().end());
    }
    return last;
}

std::vector<Region> clip(ToolpathSpan subject, ToolpathSpan clipLoops, ToolpathClipType type,
                         ToolpathFillType subjectFill, ToolpathFillType clipFill, bool subjectOpen)
{
    // A subject cut as lines can leave open pieces, for which the promise of LoopSource::Clipper
    // does not hold; one open path is enough to give it up.
    const bool loopsOnly =
        !subjectOpen && std::all_of(subject.begin(), subject.end(),
                                    [](const Toolpath& toolpath) { return toolpath.closed(); });
    return toRegions(clipUncollated(subject, clipLoops, type, subjectFill, clipFill, subjectOpen),
                     subject, loopsOnly ? LoopSource::Clipper : LoopSource::Unknown);
}

std::vector<Region> collatePolysWithClipper(ToolpathGroup group)
{
    // Filled before the group is moved from. The loops come from the caller and may cross or lack
    // an outer loop, hence the unknown source.
    ClipperLib::Paths paths;
    addToolpathsToClipperPaths(group, paths);
    return collate(std::move(group), paths, LoopSource::Unknown);
}

} // namespace zoTLP
