/*
 * Compares each slice with the one below it to find what needs support. `BuildSliceSupport` keeps
 * the area that sticks out beyond a tolerance, while `findLocalMinima` collects whole regions that
 * have nothing beneath them. Both compute slices in parallel into a vector sized beforehand, where
 * each worker writes only its own element, and go through the results in slice order afterwards.
 */
#include "Slicer/Contours/SliceSupport.h"

#include "Keel/String.h"
#include "Keel/Thread/ThreadPool.h"
#include "Slicer/Contours/ClipperBridge.h"

#include <algorithm>
#include <cstdio>

namespace zoSLC {
namespace {

using Islands = std::vector<hy::Reference<PathNode>>;

// Negative, so that points from the slice below are never taken for an index into `inputs`.
constexpr int kBelowTag = -1;

// The Z of a point is the index in `inputs` of the contour that it came from.
bool isUnchanged(const ClipperLib::Path& contour, const ClipperLib::Paths& inputs)
{
    const auto tagged =
        std::find_if(contour.begin(), contour.end(),
                     [](const ClipperLib::IntPoint& point) { return point.Z >= 0; });
    if (tagged == contour.end())
        return false;
    // The tag only picks the input to compare with; the points themselves decide.
    const ClipperLib::Path& input = inputs[tagged->Z];
    const auto start = std::find(contour.begin(), contour.end(), input.front());
    if (input.size() != contour.size() + 1 || start == contour.end())
        return false;
    // Clipper may start the contour at another point, and the input repeats its first point at the
    // end. For a square that starts at index 2, the five input points are compared with contour
    // points 2, 3, 0, 1 and 2.
    for (size_t i = 0; i < input.size(); ++i) {
        if (contour[(start - contour.begin() + i) % contour.size()] != input[i])
            return false;
    }
    return true;
}

// A region that the difference with the slice below leaves as it was does not touch that slice.
Islands findIslands(const Slicing& slicing, int slice)
{
    ClipperLib::Paths below;
    sliceTreeToClipperPaths(slicing.getSlice(slice - 1), kBelowTag, below);
    ClipperLib::Paths inputs;
    forEachContour(slicing.getSlice(slice), [&](const Path& path) {
        // Read before `emplace_back` adds an element, so that the tag equals the index of the new
        // path.
        const int tag = int(inputs.size());
        slicePathToClipperPath(tag, path, inputs.emplace_back());
    });

    // Collinear points are preserved, as an untouched contour that lost one would no longer match
    // its input.
    ClipperLib::PolyTree difference;
    clipperBoolean(ClipperLib::ctDifference, inputs, below, ClipperLib::pftNonZero, difference,
                   true);

    const auto isIntact = [&](const ClipperLib::PolyNode* node) {
        return isUnchanged(node->Contour, inputs);
    };
    Islands islands;
    for (const ClipperLib::PolyNode* node = difference.GetFirst(); node; node = node->GetNext()) {
        // The holes must be intact too: a smaller contour below the middle of a region leaves the
        // outline as it was but cuts a new hole, whose points carry `kBelowTag`.
        if (!node->IsHole() && isIntact(node) &&
            std::all_of(node->Childs.begin(), node->Childs.end(), isIntact))
            islands.push_back(clipperPolygonToPathNode(node, slicing.getZ(slice)));
    }
    return islands;
}

} // namespace

void BuildSliceSupport::operator()(float tolerance)
{
    // Slice 0 has nothing below it and stays null, which is why the report starts at 1. A centred
    // square 10 wide over one 9.8 wide has no overhang at a tolerance of 0.2, since the lower one
    // grows to 10.2.
    m_overhangs.assign(m_slicing->numSlices(), nullptr);
    hyUtil::ThreadPool::get().forEach(m_overhangs.size(), [&](int slice) {
        if (slice > 0) {
            m_overhangs[slice] = subtractSlices(m_slicing->getZ(slice), m_slicing->getSlice(slice),
                                                m_slicing->getSlice(slice - 1), tolerance);
        }
    });

    for (int slice = 1; slice < m_slicing->numSlices(); ++slice) {
        const char* exists = m_overhangs[slice]->children().empty() ? "false" : "true";
        const std::string line = hyString::format(" Slice z : %g :: Overhang Exists: %s \n",
                                                  m_slicing->getZ(slice), exists);
        std::fputs(line.c_str(), stdout);
    }
}

void findLocalMinima(const Slicing* slicing, std::map<int, Islands>& islands)
{
    std::vector<Islands> perSlice(slicing->numSlices());
    hyUtil::ThreadPool::get().forEach(perSlice.size(), [&](int slice) {
        if (slice > 0)
            perSlice[slice] = findIslands(*slicing, slice);
    });
    // Everything at the top level of the first slice counts as an island. These nodes are shared
    // with the slicing's own tree, unlike the new ones from `findIslands`.
    if (!perSlice.empty() && slicing->getSlice(0))
        perSlice[0] = slicing->getSlice(0)->children();

    // Earlier contents are dropped, and a slice without islands gets no key.
    islands.clear();
    for (int slice = 0; slice < slicing->numSlices(); ++slice) {
        if (!perSlice[slice].empty())
            islands[slice] = std::move(perSlice[slice]);
    }
}

} // namespace zoSLC
