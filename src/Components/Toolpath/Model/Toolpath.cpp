// Editing, measuring and comparing a toolpath. Cutting it is in ToolpathSplitting.cpp, simplifying
// it in ToolpathSimplification.cpp, and its colours and log text in ToolpathAppearance.cpp.
#include "Toolpath/Model/Toolpath.h"

#include "Toolpath/Debug/Log.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <type_traits>

namespace zoTLP {
namespace {

// std::vector moves its elements when it reallocates only if their move constructor cannot throw;
// otherwise it copies those that can be copied, here with all their points.
static_assert(std::is_nothrow_move_constructible_v<Toolpath>, "growing a group would copy it");

constexpr int kMergeLogThreshold = 4;

// `before` decides which end is found: std::less gives the minimum, std::greater the maximum. An
// empty list gives 0, which can't be told from a real coordinate of 0. A NaN in the first point
// sticks, while a later one is passed over, because comparisons with NaN are false.
template <class Before>
float extreme(const std::vector<ToolpathPoint>& points, float ToolpathPoint::*axis, Before before)
{
    if (points.empty())
        return 0;
    float best = points.front().*axis;
    for (const ToolpathPoint& point : points)
        best = std::min(best, point.*axis, before);
    return best;
}

auto within(double tolerance)
{
    return [tolerance](const ToolpathPoint& a, const ToolpathPoint& b) {
        return a.isEqualTo(b, tolerance);
    };
}

// Cheap tests made before any point is compared. The equal sizes also let the callers walk both
// lists with one count. The hole flag counts even when metadata is left out.
bool mayBeEqual(const Toolpath& a, const Toolpath& b, bool compareMetadata)
{
    return a.size() == b.size() && a.isHole() == b.isHole() &&
           (!compareMetadata || a.metadata == b.metadata);
}

} // namespace

Toolpath Toolpath::withPoints(std::vector<ToolpathPoint> list) const
{
    Toolpath result(std::move(list));
    result.metadata = metadata;
    result.m_dxfLayer = m_dxfLayer;
    result.m_displayColor = m_displayColor;
    result.m_dxfLinetype = m_dxfLinetype;
    return result;
}

void Toolpath::init()
{
    // The points are moved out first and the whole object replaced at the end. Metadata is carried
    // over but for the three fields reset below; the DXF layer, display colour and linetype are
    // not, so they return to what the constructor gives.
    Toolpath fresh(std::move(points));
    fresh.metadata = metadata;
    fresh.metadata.perimeterIndex = kNoPerimeter;
    fresh.metadata.layer = -1;
    fresh.metadata.polygonId = -1;
    *this = std::move(fresh);
}

void Toolpath::setPoint(int i, float x, float y, float z)
{
    if (isLegalPointIndex(i))
        points[std::size_t(i)] = {x, y, z};
}

void Toolpath::push_back(const Toolpath& other)
{
    // A vector can't insert a range of its own elements, so appending a toolpath to itself goes
    // through a copy.
    if (&other == this)
        return push_back(Toolpath(other));
    const ToolpathPoint& start = other.getPoint(0);
    // A shared joint is stored once: A B followed by B C gives A B C. This uses the points' ==,
    // not the closure tolerance that merge uses.
    const bool joined = !empty() && points.back() == start;
    points.insert(points.end(), other.points.begin() + (joined ? 1 : 0), other.points.end());
}

void Toolpath::addPoints(const std::vector<ToolpathPoint>& list)
{
    points.insert(points.end(), list.begin(), list.end());
}

// Joins two toolpaths at whichever ends meet, trying the pairs in the order below and taking the
// first that fits. This toolpath keeps its direction and its own copy of the joint point; the
// other is reversed where like ends meet. Both need at least one point. On false nothing has
// changed.
bool Toolpath::merge(const Toolpath& other)
{
    TP_LOG("TP", kMergeLogThreshold) << "Trying to merge " << *this << " with " << other << '\n';

    const std::vector<ToolpathPoint>& added = other.points;
    const auto meet = within(kClosureTolerance);
    const char* joint = nullptr;
    if (meet(points.front(), added.front())) {
        // Reversed, and without its first point: A B C merged with A X Y becomes Y X A B C.
        points.insert(points.begin(), added.rbegin(), added.rend() - 1);
        joint = "first equals first";
    } else if (meet(points.back(), added.back())) {
        points.insert(points.end(), added.rbegin() + 1, added.rend());
        joint = "last equals last";
    } else if (meet(points.front(), added.back())) {
        points.insert(points.begin(), added.begin(), added.end() - 1);
        joint = "first equals last";
    } else if (meet(points.back(), added.front())) {
        points.insert(points.end(), added.begin() + 1, added.end());
        joint = "last equals first";
    } else {
        return false;
    }
    TP_LOG("TP", kMergeLogThreshold) << "    " << joint << '\n';
    return true;
}

void Toolpath::removePoints(std::vector<int> indices)
{
    // The binary search below needs sorted indices. Duplicates do no harm, and an index outside
    // the list matches nothing.
    std::sort(indices.begin(), indices.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        // Compacts in place: `kept` never passes `i`, so no point is overwritten before it has
        // been read. Removing 3 and 1 from five points leaves 0, 2 and 4.
        if (!std::binary_search(indices.begin(), indices.end(), int(i)))
            points[kept++] = points[i];
    }
    points.resize(kept);
}

void Toolpath::removeSpatialDuplicatePoints()
{
    if (size() < 2)
        return;
    // Each point is compared with its original predecessor, so a whole run collapses.
    ToolpathPoint previous = points.front();
    std::size_t kept = 1;
    for (std::size_t i = 1; i < size(); ++i) {
        const ToolpathPoint point = points[i];
        if (!point.isEqualTo(previous, float(kCutTolerance)))
            points[kept++] = point;
        // Updated for dropped points too, so a chain of tiny steps collapses onto its first point
        // even if its ends lie further apart than the tolerance.
        previous = point;
    }
    points.resize(kept);
}

void Toolpath::translate(float dx, float dy, float dz)
{
    for (ToolpathPoint& point : points)
        point.translate(dx, dy, dz);
}

void Toolpath::scale(float factor, float cx, float cy, float cz)
{
    for (ToolpathPoint& point : points)
        point.scale(factor, cx, cy, cz);
}

void Toolpath::rotateXY(float angle, float cx, float cy)
{
    // Worked out once, as the angle is the same for every point.
    const auto cosSin = ToolpathPoint::cosAndSin(angle);
    for (ToolpathPoint& point : points)
        point.rotateXY(cosSin.data(), cx, cy);
}

void Toolpath::transform(const hyLinear::AffineMatrix2& matrix)
{
    for (ToolpathPoint& point : points)
        point.transform(matrix);
}

void Toolpath::transform(const hyLinear::AffineMatrix& matrix)
{
    for (ToolpathPoint& point : points)
        point.transform(matrix);
}

void Toolpath::roundCoords(int stepsPerUnit)
{
    for (ToolpathPoint& point : points)
        point.roundCoords(stepsPerUnit);
}

void Toolpath::setAllZ(float z)
{
    for (ToolpathPoint& point : points)
        point.z = z;
}

void Toolpath::constrain(const ToolpathPoint& low, const ToolpathPoint& high)
{
    // Not std::clamp, which is undefined for a box that is inside out.
    const auto limit = [](float value, float min, float max) {
        // With low 5 and high 2, a value of 3 becomes 5 and a value of 6 becomes 2. NaN fails both
        // tests and passes through unchanged.
        return value < min ? min : value > max ? max : value;
    };
    for (ToolpathPoint& p : points)
        p = {limit(p.x, low.x, high.x), limit(p.y, low.y, high.y), limit(p.z, low.z, high.z)};
}

void Toolpath::reverse()
{
    std::reverse(points.begin(), points.end());
}

void Toolpath::close()
{
    if (!closed())
        points.push_back(points.front());
}

void Toolpath::unclose()
{
    if (closed())
        points.pop_back();
}

// Makes the point `count` places on the new start, wrapping round; a negative count goes
// backwards.
void Toolpath::shift(int count)
{
    if (count == 0 || size() == 1)
        return;
    const bool wasClosed = closed();
    // The closing point repeats the start, so it must go before the rotation and be made anew from
    // the new start: A B C D A shifted by 1 becomes B C D A B.
    unclose();
    const auto ringSize = std::ptrdiff_t(size());
    // % keeps the sign of a negative count, hence the second step: -1 on a ring of 4 gives -1,
    // then 3.
    const std::ptrdiff_t start = (count % ringSize + ringSize) % ringSize;
    std::rotate(points.begin(), points.begin() + start, points.end());
    if (wasClosed)
        close();
}

double Toolpath::calculateLength() const
{
    return computeLength(0, int(size()) - 1);
}

// `from` and `to` are point indices, so 2 to 4 adds up two segments. The result is 0 if `from` is
// not below `to`.
double Toolpath::computeLength(int from, int to) const
{
    if (!isLegalPointIndex(from) || !isLegalPointIndex(to))
        return 0;
    double length = 0;
    for (auto i = std::size_t(from); i < std::size_t(to); ++i)
        length += ToolpathPoint::distance3D(points[i], points[i + 1]);
    return length;
}

double Toolpath::calculateVolume() const
{
    // Takes the bead as a rectangle, width by height, along the whole length.
    return metadata.beadHeight * (metadata.beadWidth * calculateLength());
}

float Toolpath::findXmin() const
{
    return extreme(points, &ToolpathPoint::x, std::less());
}

float Toolpath::findYmin() const
{
    return extreme(points, &ToolpathPoint::y, std::less());
}

float Toolpath::findZmin() const
{
    return extreme(points, &ToolpathPoint::z, std::less());
}

float Toolpath::findXmax() const
{
    return extreme(points, &ToolpathPoint::x, std::greater());
}

float Toolpath::findYmax() const
{
    return extreme(points, &ToolpathPoint::y, std::greater());
}

float Toolpath::findZmax() const
{
    return extreme(points, &ToolpathPoint::z, std::greater());
}

bool Toolpath::isValid() const
{
    // Only NaN is rejected; infinite coordinates and an empty toolpath pass.
    return std::none_of(points.begin(), points.end(), [](const ToolpathPoint& p) {
        return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
    });
}

bool Toolpath::isEqualTo(const Toolpath& other, double tolerance, bool compareMetadata) const
{
    if (!mayBeEqual(*this, other, compareMetadata))
        return false;
    // The second try reads the other toolpath backwards, so direction does not matter.
    return std::equal(points.begin(), points.end(), other.points.begin(), within(tolerance)) ||
           std::equal(points.begin(), points.end(), other.points.rbegin(), within(tolerance));
}

bool Toolpath::isEqualToRotated(const Toolpath& other, double tolerance, bool compareMetadata) const
{
    if (!mayBeEqual(*this, other, compareMetadata) || closed() != other.closed())
        return false;
    // Metadata has been compared above if it was asked for, hence the false.
    if (!closed())
        return isEqualTo(other, tolerance, false);

    // Leaves out the closing point, so that the modulo below steps from the last distinct point to
    // the first. For A B C A against B C A B, `start` is 2, and B is then compared with index (2 +
    // 1) % 3 = 0. Unlike isEqualTo, a ring that runs the other way is not tried.
    const std::size_t ringSize = size() - 1;
    std::size_t start = 0;
    while (start < ringSize && !other[start].isEqualTo(points.front(), tolerance))
        ++start;
    if (start == ringSize)
        return false;
    for (std::size_t i = 1; i < ringSize; ++i) {
        if (!points[i].isEqualTo(other[(start + i) % ringSize], tolerance))
            return false;
    }
    return true;
}

bool Toolpath::compareFirst(const Toolpath& a, const Toolpath& b)
{
    // Empty toolpaths sort last, and two empty ones are equivalent, so a[0] and b[0] are read only
    // when both exist.
    return !a.empty() && (b.empty() || ToolpathPoint::compare(a[0], b[0]));
}

bool Toolpath::containsPoint(const ToolpathPoint& point, double tolerance) const
{
    return std::any_of(points.begin(), points.end(),
                       [&](const ToolpathPoint& own) { return own.isEqualTo(point, tolerance); });
}

// Ignores Z. Of equally near points the first wins, because the test is strict. An empty toolpath
// gives 0, so the caller must check for that before using the index.
std::size_t Toolpath::findNearestPoint2D(const ToolpathPoint& point) const
{
    std::size_t nearest = 0;
    float nearestSquared = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < size(); ++i) {
        const double dx = double(points[i].x) - point.x, dy = double(points[i].y) - point.y;
        const auto squared = float(dx * dx + dy * dy);
        if (squared < nearestSquared) {
            nearestSquared = squared;
            nearest = i;
        }
    }
    return nearest;
}

bool Toolpath::isExtruding() const
{
    // Travel overrides the kind of path: a perimeter whose linetype is ReservedTravel does not
    // count as extruding.
    const bool travel = isRapid() || metadata.linetype == ToolpathLinetype::ReservedTravel;
    return !travel && (isPerimeter() || isFill() || isRaft() || isSkirtBrim());
}

} // namespace zoTLP
