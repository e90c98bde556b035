#include "Slicer/Supports/Scaffold/BridgeSearch.h"

#include "Keel/OS/AppOutput.h"

#include <algorithm>
#include <set>

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr double kAnchorLength = 3.0; // cm
constexpr double kLongestSpan = 3.0;  // cm
constexpr double kHangerLength = 1.5; // cm
constexpr size_t kFewestSupports = 3; // two of them stand for the posts that carry the beam

// The stretch along the sweep over which the plane can pick an element up.
struct AnchoringSegment {
    size_t element;
    Point center;
    Range1d reach; // from the centre
};

std::vector<AnchoringSegment> anchoringSegments(const std::vector<ActiveElement>& elements)
{
    const Range1d bothSides(-kAnchorLength / 2, kAnchorLength / 2);
    const Range1d oneSide(0, kAnchorLength / 2);
    std::vector<AnchoringSegment> segments;
    for (size_t i = 0; i < elements.size(); ++i) {
        segments.push_back({i, elements[i].first, bothSides});
        if (elements[i].isPoint())
            continue;
        for (const Range1d& reach : {bothSides, oneSide, oneSide})
            segments.push_back({i, *elements[i].second, reach});
    }
    return segments;
}

// In the segments' order, so an element's crossings follow one another.
std::vector<Bridge::Support> crossingsOf(const std::vector<AnchoringSegment>& segments,
                                         const Plane& plane)
{
    std::vector<Bridge::Support> crossings;
    for (const AnchoringSegment& segment : segments) {
        if (segment.reach.contains(-plane.eval(segment.center)))
            crossings.push_back({project(segment.center, plane), segment.element});
    }
    return crossings;
}

void dropRepeats(std::vector<Bridge::Support>& crossings)
{
    const auto areSame = [](const Bridge::Support& a, const Bridge::Support& b) {
        return a.element == b.element && equivalent(a.point, b.point);
    };
    crossings.erase(std::unique(crossings.begin(), crossings.end(), areSame), crossings.end());
}

template <class Item>
void sortAlong(std::vector<Item>& items, Point Item::*point, const Normal& direction)
{
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return dot(Vector(a.*point), direction) < dot(Vector(b.*point), direction);
    });
}

} // namespace

BridgeSearch::BridgeSearch(const zoWFT::IntersectWithRay& rays, double rayStartOffset,
                           const Normal& up, const std::vector<ActiveElement>& elements)
    : m_rays(rays), m_rayStartOffset(rayStartOffset), m_up(up), m_elements(elements)
{}

void BridgeSearch::sweep(const Normal& direction)
{
    m_beamDirection = cross(m_up, direction);
    const std::vector<AnchoringSegment> segments = anchoringSegments(m_elements);
    std::vector<AnchoringSegment> events = segments;
    sortAlong(events, &AnchoringSegment::center, direction);

    for (const AnchoringSegment& event : events) {
        Supports crossings = crossingsOf(segments, Plane(event.center, direction));
        hyOS::AppOutput::getInstance()(0, "Active Anchor Segments <%d> \n", int(crossings.size()));
        dropRepeats(crossings);
        sortAlong(crossings, &Bridge::Support::point, m_beamDirection);
        selectBridge(crossings);
    }
}

void BridgeSearch::selectBridge(const Supports& crossings)
{
    std::set<double> heights;
    for (const Bridge::Support& crossing : crossings)
        heights.insert(crossing.point.z - kHangerLength);

    Bridge bridge;
    for (double height : heights) {
        bridge.height = height;
        for (auto start = crossings.begin(); start != crossings.end(); ++start) {
            if (start->point.z < height)
                continue;
            const auto canJoin = [&](const Bridge::Support& next) {
                return next.point.z >= height && next.point.y != start->point.y &&
                       distance2(next.point, start->point) <= kLongestSpan * kLongestSpan;
            };
            bridge.supports = {*start};
            std::copy_if(start + 1, crossings.end(), std::back_inserter(bridge.supports), canJoin);
            consider(bridge);
        }
    }
}

// The model can only cut a bridge short, so rays are cast only as far as some length would win.
void BridgeSearch::consider(Bridge& bridge)
{
    const size_t fullCount = bridge.supports.size();
    size_t longestWinner = fullCount;
    while (longestWinner >= kFewestSupports && !(score(bridge, longestWinner) > m_bestScore))
        --longestWinner;
    if (longestWinner < kFewestSupports)
        return;

    size_t count = 1;
    while (count < fullCount && count <= longestWinner && !collides(bridge, count))
        ++count;
    const std::optional<double> result = score(bridge, count);
    if (result > m_bestScore) {
        bridge.supports.resize(count);
        m_best = bridge;
        m_bestScore = *result;
    }
}

std::optional<double> BridgeSearch::score(const Bridge& bridge, size_t count) const
{
    if (count < kFewestSupports)
        return std::nullopt;
    const Supports& supports = bridge.supports;
    const double span = dot(supports[count - 1].point - supports[0].point, m_beamDirection);
    const double gain = double(count - 2) * bridge.height - std::abs(span);

    double top = bridge.height;
    bool carriesPoint = false;
    for (size_t i = 0; i < count; ++i) {
        top = std::max(top, supports[i].point.z);
        carriesPoint |= m_elements[supports[i].element].isPoint();
    }
    if (!(gain > 0 && carriesPoint))
        return std::nullopt;
    return gain - double(count) * (top - bridge.height);
}

// Whether the model meets that support's hanger, or the beam up to it.
bool BridgeSearch::collides(const Bridge& bridge, size_t last) const
{
    const auto onBeam = [&](size_t i) {
        return Point(Point2(bridge.supports[i].point), bridge.height);
    };
    const auto meetsModel = [&](const Point& a, const Point& b) {
        return a != b && !m_rays.intersectAll(ParamLine(a, b)).empty();
    };
    const Point hangerTop = bridge.supports[last].point - m_rayStartOffset * Vector::unitZ;
    return (hangerTop.z > bridge.height && meetsModel(hangerTop, onBeam(last))) ||
           meetsModel(onBeam(0), onBeam(last));
}

} // namespace zoSLC
