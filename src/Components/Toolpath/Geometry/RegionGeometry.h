// Polygon arithmetic on toolpaths: offsets, boolean operations and the sorting of loose loops into
// regions. Loops are oriented by their `hole` flag on the way in, and get it from their orientation
// on the way out. New points have z = 0. Nothing here keeps state, so any thread may call it.
#pragma once

#include "Toolpath/Model/ToolpathSpan.h"

enum class ToolpathClipType { Intersection = 1, Union, Xor, Difference };
enum class ToolpathFillType { EvenOdd = 1, NonZero, Positive, Negative };

namespace zoTLP {

// Gives the group the layer of `source` and, but for `hole`, the metadata of its first toolpath.
void inheritMetadata(ToolpathGroup& group, ToolpathSpan source);

// Grows (delta > 0) or shrinks the area that the loops enclose, with mitred corners. The results
// have the layer of `loops` and, but for `hole`, the metadata of its first toolpath.
std::vector<Region> offset(ToolpathSpan loops, double delta, double miterLimit);

// Offsets each region of `loops` on its own, again and again, and returns the regions of all steps.
// Step i has perimeter index i, the last one kInnerPerimeter. `innermost` receives the regions of
// the last step, or the collated input when there is no step.
std::vector<Region> offsetMult(ToolpathSpan loops, const std::vector<double>& offsets,
                               double miterLimit, std::vector<Region>* innermost = nullptr);

// What offsetMult makes of one region of its loops: for each step, the offsets of the regions of
// the step before, in their order.
struct OffsetChain {
    Region outline;
    std::vector<std::vector<Region>> steps;
};

// The chain of each region of `loops`, in the order in which offsetMult takes them.
std::vector<OffsetChain> offsetChains(ToolpathSpan loops, const std::vector<double>& offsets,
                                      double miterLimit);

// What offsetMult returns for the loops of these chains.
std::vector<Region> ringsOf(std::vector<OffsetChain> chains,
                            std::vector<Region>* innermost = nullptr);
// What ringsOf gives as the innermost regions, without taking the chains.
std::vector<Region> innermostOf(const std::vector<OffsetChain>& chains);

// One boolean operation. Subject paths that are not closed, or all of them with `subjectOpen`, are
// cut as lines, and each piece becomes a region of its own. The results have the subject's layer
// and, but for `hole`, the metadata of its first toolpath.
std::vector<Region> clip(ToolpathSpan subject, ToolpathSpan clipLoops, ToolpathClipType type,
                         ToolpathFillType subjectFill = ToolpathFillType::NonZero,
                         ToolpathFillType clipFill = ToolpathFillType::NonZero,
                         bool subjectOpen = false);

// One region for each path that is not a hole. Each hole joins the smallest of those that contains
// it and has its extruder, and is dropped when there is none.
std::vector<Region> collatePolysWithClipper(ToolpathGroup group);

} // namespace zoTLP
