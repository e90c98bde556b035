// Finding places along a toolpath, and cutting it there.
#include "Toolpath/Model/Toolpath.h"

namespace zoTLP {
namespace {

// What accumulates along a path: a segment's length or its volume.
using Measure = double (Toolpath::*)(std::size_t) const;

// Adds up the measure until the sum passes the amount, then turns the share of that segment into a
// length. With segments 2 and 3 long, an amount of 4 stops in segment 1 at (4 - 5 + 3) / 3 of its
// length, which is offset 2. An amount that falls exactly on a joint gives the start of the next
// segment.
Toolpath::location locateFromFront(const Toolpath& path, Measure measure, double amount)
{
    double sum = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double part = (path.*measure)(i);
        sum += part;
        if (amount < sum) {
            const double fraction = part == 0 ? 0 : (amount - sum + part) / part;
            return {i, float(fraction * path.calculateSegLength(i))};
        }
    }
    // An amount that reaches the total or more ends at the last point, which has no segment after
    // it.
    return {path.empty() ? 0 : path.size() - 1, 0};
}

// The mirror image of locateFromFront, though the offset still counts from the segment's front.
// With segments 2 and 3 long, an amount of 1 gives segment 1, offset 2.
Toolpath::location locateFromBack(const Toolpath& path, Measure measure, double amount)
{
    double sum = 0;
    for (std::size_t end = path.size(); end-- > 1;) {
        const std::size_t i = end - 1;
        const double part = (path.*measure)(i);
        sum += part;
        if (amount < sum) {
            const double length = path.calculateSegLength(i);
            const auto offset = float(part == 0 ? length : (sum - amount) / part * length);
            // The far end of a segment is written as the next point with offset 0, so an amount of
            // 0 gives the last point.
            return offset == length ? Toolpath::location{end, 0} : Toolpath::location{i, offset};
        }
    }
    // The amount covers the whole path, so the default location is returned.
    return {};
}

// A cut that is next to an end of its segment moves there.
ToolpathPoint cutPoint(const Toolpath& path, Toolpath::location place)
{
    if (place.offset < kCutTolerance)
        return path[place.segment];
    if (place.offset > path.calculateSegLength(place.segment) - kCutTolerance)
        return path[place.segment + 1];
    ToolpathPoint cut;
    cut.interPoint(path[place.segment], path[place.segment + 1], place.offset);
    return cut;
}

} // namespace

Toolpath::location Toolpath::locationAtLengthFromFront(double length) const
{
    return locateFromFront(*this, &Toolpath::calculateSegLength, length);
}

Toolpath::location Toolpath::locationAtLengthFromBack(double length) const
{
    return locateFromBack(*this, &Toolpath::calculateSegLength, length);
}

// Volume only selects the segment and the share of it; the offset is still a length. With volumes
// 0 and 4 and lengths 1 and 2, a volume of 1 gives segment 1, offset 0.5.
Toolpath::location Toolpath::locationAtVolumeFromFront(double volume) const
{
    return locateFromFront(*this, &Toolpath::calculateSegVolume, volume);
}

Toolpath::location Toolpath::locationAtVolumeFromBack(double volume) const
{
    return locateFromBack(*this, &Toolpath::calculateSegVolume, volume);
}

Toolpath Toolpath::splitFrontAtLocation(location place) const
{
    const bool atPoint = place.offset < kCutTolerance;
    // Nothing lies before the first point, and a front of one lone point would not be a path.
    if (place.segment == 0 && atPoint)
        return withPoints({});
    Toolpath front =
        withPoints({points.begin(), points.begin() + std::ptrdiff_t(place.segment) + 1});
    if (hasSegment(place.segment) && !atPoint)
        front.push_back(cutPoint(*this, place));
    return front;
}

Toolpath Toolpath::splitBackAtLocation(location place) const
{
    if (!hasSegment(place.segment))
        return withPoints({});
    Toolpath back = withPoints({points.begin() + std::ptrdiff_t(place.segment), points.end()});
    // The copy begins at the start of the cut segment, so its first point is moved to the cut. The
    // front part ends at the same point, which leaves no gap between the two.
    back[0] = cutPoint(*this, place);
    return back;
}

Toolpath Toolpath::splitFrontAtLengthFromFront(double length) const
{
    return splitFrontAtLocation(locationAtLengthFromFront(length));
}

Toolpath Toolpath::splitBackAtLengthFromFront(double length) const
{
    return splitBackAtLocation(locationAtLengthFromFront(length));
}

// Cuts each segment that is too long into equal pieces and keeps all the original points. A length
// of 2.5 with a maximum of 1 gives three pieces, cut at about 0.83 and 1.67; a segment of length 0
// gets no cut.
void Toolpath::subdivide(double maxLength)
{
    if (size() < 2 || !(maxLength > 0))
        return;
    std::vector<ToolpathPoint> divided{points.front()};
    for (std::size_t i = 0; i + 1 < size(); ++i) {
        const double length = calculateSegLength(i);
        const double pieces = std::ceil(length / maxLength);
        for (int cut = 1; cut < pieces; ++cut)
            divided.emplace_back().interPoint(points[i], points[i + 1],
                                              float(cut / pieces * length));
        divided.push_back(points[i + 1]);
    }
    // The old points are read until the last segment is done, so they are replaced only now.
    points = std::move(divided);
}

} // namespace zoTLP
