/*
 * Packs the boxes, seen from above, as rectangles into a bin that grows step by step up to the
 * whole plate, and takes the first size that holds them all. The packer counts from a corner of
 * its bin, so the finished group is then moved to put its middle at the origin. Heights play no
 * part, and z is left unchanged.
 */
#include "Prepare/Layout/Arrange.h"

#include "Slicer/Packing/BinPack.h"

#include <algorithm>
#include <numeric>

namespace zoPRP {

using namespace hyLinear;

namespace {

using Motions = std::vector<AffineMatrix>;

constexpr double kGap = 0.4; // cm between neighbours
// Ever larger parts of the plate are tried, so that a few small models stay together.
constexpr int kNumBinSizes = 16;

double footprint(const Range3d& box)
{
    return box.size().x * box.size().y;
}

// A length with the gap after it, in the packer's units. What it cannot express fits nowhere.
int padded(double length)
{
    // The bin is padded like the boxes, since the last box of a row needs no gap after it: two
    // boxes of 4.7 take 10.2 of the 10.4 that a plate of 10 offers.
    return zoSLC::inRange(length + kGap) ? zoSLC::toInt(length + kGap) : 0;
}

std::optional<Motions> packInto(const Vector& bin, const std::vector<Range3d>& boxes)
{
    // Large boxes go first, while there is room, and small ones fill what is left. Sorting indices
    // keeps the motions in the order of `boxes`, and a stable sort keeps equal boxes in theirs.
    std::vector<size_t> largestFirst(boxes.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [&](size_t a, size_t b) { return footprint(boxes[a]) > footprint(boxes[b]); });

    zoSLC::BinPack packer(padded(bin.x), padded(bin.y));
    Motions motions(boxes.size());
    for (size_t index : largestFirst) {
        const Range3d& box = boxes[index];
        const int width = padded(box.size().x);
        const auto place = packer.insert(width, padded(box.size().y),
                                         zoSLC::BinPack::ChoiceHeuristic::BestShortSideFit);
        if (place.height == 0)
            return std::nullopt;

        AffineMatrix& motion = motions[index];
        // The calls act on the box in reverse: its middle goes to the origin, it turns there, and
        // then it moves to the middle of its place.
        motion.translate(zoSLC::toDouble(place.x) + zoSLC::toDouble(place.width) / 2,
                         zoSLC::toDouble(place.y) + zoSLC::toDouble(place.height) / 2, 0);
        // The packer has swapped the sides. With equal sides there is nothing to turn.
        if (place.width != width)
            motion.rotateZ(kPi / 2);
        motion.translate(-box.mid().x, -box.mid().y, 0);
    }
    return motions;
}

Motions centred(Motions motions, const std::vector<Range3d>& boxes)
{
    Range3d group;
    for (size_t i = 0; i < boxes.size(); ++i)
        group.include(boxes[i] * motions[i]);
    for (AffineMatrix& motion : motions)
        motion *= AffineMatrix().translate(-group.mid().x, -group.mid().y, 0);
    return motions;
}

// A right angle about its middle, where only that lets the box stand within the plate.
AffineMatrix turnToFit(const Range3d& box, const Range3d& buildVolume)
{
    const Vector size = box.size(), room = buildVolume.size();
    AffineMatrix motion;
    // A box of 8 by 15 is turned on a plate of 20 by 10; one that fits neither way stays as it is.
    if ((size.x > room.x || size.y > room.y) && size.y <= room.x && size.x <= room.y) {
        motion.rotateZ(kPi / 2);
        motion.translate(-box.mid().x, -box.mid().y, 0);
    }
    return motion;
}

} // namespace

std::optional<Motions> arrange(const std::vector<Range3d>& boxes, const Range3d& buildVolume)
{
    if (boxes.empty())
        return Motions();
    if (boxes.size() == 1)
        return centred({turnToFit(boxes[0], buildVolume)}, boxes);
    for (int step = 1; step <= kNumBinSizes; ++step) {
        // Both sides shrink alike: a plate of 32 by 16 is tried as 2 by 1, then as 4 by 2.
        if (auto motions = packInto(buildVolume.size() * (double(step) / kNumBinSizes), boxes))
            return centred(std::move(*motions), boxes);
    }
    return std::nullopt;
}

} // namespace zoPRP
