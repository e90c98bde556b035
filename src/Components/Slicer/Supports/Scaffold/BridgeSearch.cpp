#include "Slicer/Supports/Scaffold/BridgeSearch.h"

#include "Keel/OS/AppOutput.h"
#include "Keel/Thread/ThreadPool.h"

#include <algorithm>
#include <set>

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr double kAnchorLength = 3.0; // cm
constexpr double kLongestSpan = 3.0;  // cm
constexpr double kHangerLength = 1.5; // cm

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
            crossings.push_back({project(segment.center, plane), segment.center, segment.element});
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

// One position of the sweeping plane, in which a beam is tried at every height from every crossing.
class BridgeSearch::Stop {
public:
    Stop(const BridgeSearch& search, std::vector<Bridge::Support> crossings,
         const Normal& beamDirection)
        : m_search(search), m_crossings(std::move(crossings)), m_beamDirection(beamDirection)
    {
        dropRepeats(m_crossings);
        sortAlong(m_crossings, &Bridge::Support::point, beamDirection);
        m_best.score = search.m_best.score;
    }

    // Without supports unless it beats the best of the earlier sweeps.
    Bridge selectBridge()
    {
        std::set<double> heights;
        for (const Bridge::Support& crossing : m_crossings)
            heights.insert(crossing.point.z - kHangerLength);
        for (double height : heights) {
            for (size_t start = 0; start < m_crossings.size(); ++start) {
                if (m_crossings[start].point.z >= height)
                    tryBeam(start, height);
            }
        }
        return m_best;
    }

private:
    static constexpr double kWorthless = std::numeric_limits<double>::lowest();

    // A support of the beam being tried, and the score of the bridge that ends with it.
    struct Link {
        size_t crossing;
        double score;
    };

    // The hanger runs from what the crossing carries to the beam below the crossing, so it leans
    // where the sweep plane passes beside a point.
    bool hangerCollides(size_t crossing, double height) const
    {
        const Bridge::Support& support = m_crossings[crossing];
        const Point start = support.carried - m_search.m_rayStartOffset * Vector::unitZ;
        const auto hit =
            m_search.m_rays.intersect(ParamLine(start, Point(Point2(support.point), height)));
        return hit && hit->t < 1;
    }

    void tryBeam(size_t start, double height)
    {
        if (hangerCollides(start, height))
            return;
        extendFrom(start, height);
        // The model can only cut a beam short, so rays are cast only while some length would win.
        const auto wins = [&](const Link& link) { return link.score > m_best.score; };
        const auto hopeless = std::find_if(m_links.rbegin(), m_links.rend(), wins).base();
        auto last = m_links.begin();
        while (last < hopeless && last + 1 != m_links.end() &&
               !beamCollides(start, last[1].crossing, height))
            ++last;
        if (!wins(*last))
            return;

        m_best = {last->score, height, {}};
        for (auto link = m_links.begin(); link <= last; ++link)
            m_best.supports.push_back(m_crossings[link->crossing]);
    }

    // Lists the supports up to the first whose hanger meets the model.
    void extendFrom(size_t start, double height)
    {
        const Point& first = m_crossings[start].point;
        double top = first.z;
        bool carriesPoint = isPoint(start);
        m_links.assign(1, {start, kWorthless});
        for (size_t next = start + 1; next < m_crossings.size(); ++next) {
            const Point& point = m_crossings[next].point;
            if (point.z < height || point.y == first.y ||
                distance2(point, first) > kLongestSpan * kLongestSpan)
                continue;
            if (hangerCollides(next, height))
                return;
            top = std::max(top, point.z);
            carriesPoint = carriesPoint || isPoint(next);

            // Two of the supports stand for the posts that carry the beam.
            const size_t count = m_links.size() + 1;
            const double gain = double(count - 2) * height - dot(point - first, m_beamDirection);
            const bool counts = count > 2 && gain > 0 && carriesPoint;
            m_links.push_back({next, counts ? gain - double(count) * (top - height) : kWorthless});
        }
    }

    bool isPoint(size_t crossing) const
    {
        return m_search.m_elements[m_crossings[crossing].element].isPoint();
    }

    bool beamCollides(size_t first, size_t last, double height) const
    {
        const Point a(Point2(m_crossings[first].point), height);
        const Point b(Point2(m_crossings[last].point), height);
        return !m_search.m_rays.intersectAll(ParamLine(a, b)).empty();
    }

    const BridgeSearch& m_search;
    std::vector<Bridge::Support> m_crossings; // in order along the beam
    Normal m_beamDirection;
    std::vector<Link> m_links;
    Bridge m_best;
};

BridgeSearch::BridgeSearch(const zoWFT::IntersectWithRay& rays, double rayStartOffset,
                           const Normal& up, const std::vector<ActiveElement>& elements)
    : m_rays(rays), m_rayStartOffset(rayStartOffset), m_up(up), m_elements(elements)
{}

void BridgeSearch::sweep(const Normal& direction)
{
    const std::vector<AnchoringSegment> segments = anchoringSegments(m_elements);
    std::vector<AnchoringSegment> events = segments;
    sortAlong(events, &AnchoringSegment::center, direction);

    std::vector<int> activeCounts(events.size());
    std::vector<Bridge> bridges(events.size());
    hyUtil::ThreadPool::get().forEach(events.size(), [&](size_t i) {
        auto crossings = crossingsOf(segments, Plane(events[i].center, direction));
        activeCounts[i] = int(crossings.size());
        bridges[i] = Stop(*this, std::move(crossings), cross(m_up, direction)).selectBridge();
    });

    for (size_t i = 0; i < events.size(); ++i) {
        hyOS::AppOutput::getInstance()(0, "Active Anchor Segments <%d> \n", activeCounts[i]);
        if (bridges[i].score > m_best.score)
            m_best = std::move(bridges[i]);
    }
}

} // namespace zoSLC
