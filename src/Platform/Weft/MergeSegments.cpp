#include "Weft/MergeSegments.h"

#include <algorithm>
#include <map>

namespace zoWFT {
namespace {

// A coordinate in a form that is the same from every triangle that touches it. A vertex has
// `low` = `high`.
struct Place {
    VertexID low = kInvalidID;
    VertexID high = 0;
    double highWeight = 0.0;

    Place(const Mesh& mesh, const Coord& coord)
    {
        const Triangle& vertices = mesh.getFaceVertices(coord.face);
        for (int corner = 0; corner < 3; ++corner) {
            if (coord.weights[corner] == 0.0)
                continue;
            low = std::min(low, vertices[corner]);
            if (vertices[corner] >= high) {
                high = vertices[corner];
                highWeight = coord.weights[corner];
            }
        }
    }

    bool isVertex() const { return low == high; }
    bool operator==(const Place& other) const
    {
        return low == other.low && high == other.high && highWeight == other.highWeight;
    }
};

// Numbers the distinct places from 0, in the order in which they are first seen.
class PlaceIndex {
public:
    explicit PlaceIndex(size_t segmentCount)
    {
        while (size_t(1) << m_bits < 4 * segmentCount)
            ++m_bits;
        m_table.assign(size_t(1) << m_bits, kInvalidID);
        m_places.reserve(segmentCount);
    }

    uint32_t numberOf(const Place& place)
    {
        constexpr uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;
        size_t at = (uint64_t(place.low) << 32 | place.high) * kGoldenRatio >> (64 - m_bits);
        for (; m_table[at] != kInvalidID; at = (at + 1) & (m_table.size() - 1)) {
            if (m_places[m_table[at]] == place)
                return m_table[at];
        }
        m_table[at] = uint32_t(m_places.size());
        m_places.push_back(place);
        return m_table[at];
    }

    size_t size() const { return m_places.size(); }

private:
    int m_bits = 1;
    std::vector<uint32_t> m_table; // open addressing, at most half full
    std::vector<Place> m_places;
};

// Think of the cut as two, just below and just above the plane. A segment across a triangle is in
// both; a mesh edge is in one for each triangle that gives it. Counted so, as many passes enter
// every place of a closed mesh as leave it, and a walk can always return to its start.
constexpr int kPassesAcrossTriangle = 2;

struct Link {
    const Segment* segment;
    uint32_t from;
    uint32_t to;
    int passes;                        // that are left
    bool used = false;                 // by some curve
    uint32_t nextSibling = kInvalidID; // the next link that leaves `from`
};

class SegmentChainer {
public:
    SegmentChainer(const Mesh& mesh, const std::vector<Segment>& segments);

    std::vector<hy::Reference<Curve>> chain();

private:
    enum class Reuse { Never, ToClose };

    void addMeshEdge(const Link& link);
    void connectLinks(size_t placeCount);
    hy::Reference<Curve> walkFrom(Link& first, Reuse reuse);
    Link* linkLeaving(uint32_t place, Reuse reuse);

    std::vector<Link> m_links;
    std::map<std::pair<uint32_t, uint32_t>, size_t> m_meshEdgeLinks; // by their two places
    std::vector<uint32_t> m_firstLeaving;                            // by place
    std::vector<int> m_surplus; // by place: the passes that leave it less those that enter
    std::vector<const Coord*> m_walked;
};

SegmentChainer::SegmentChainer(const Mesh& mesh, const std::vector<Segment>& segments)
{
    PlaceIndex places(segments.size());
    m_links.reserve(segments.size());
    for (const Segment& segment : segments) {
        const Place from(mesh, segment.first);
        const Place to(mesh, segment.second);
        if (from == to)
            continue;
        const Link link{&segment, places.numberOf(from), places.numberOf(to), 1};
        if (from.isVertex() && to.isVertex()) {
            addMeshEdge(link);
        } else {
            m_links.push_back(link);
            m_links.back().passes = kPassesAcrossTriangle;
        }
    }
    connectLinks(places.size());
}

void SegmentChainer::addMeshEdge(const Link& link)
{
    const auto [entry, isNew] =
        m_meshEdgeLinks.emplace(std::minmax(link.from, link.to), m_links.size());
    if (isNew) {
        m_links.push_back(link);
        return;
    }
    Link& earlier = m_links[entry->second];
    if (earlier.passes == 0)
        earlier = link;
    else
        earlier.passes += earlier.from == link.from ? 1 : -1;
}

void SegmentChainer::connectLinks(size_t placeCount)
{
    m_firstLeaving.assign(placeCount, kInvalidID);
    m_surplus.assign(placeCount, 0);
    for (auto index = uint32_t(m_links.size()); index-- > 0;) {
        Link& link = m_links[index];
        link.nextSibling = std::exchange(m_firstLeaving[link.from], index);
        m_surplus[link.from] += link.passes;
        m_surplus[link.to] -= link.passes;
    }
}

std::vector<hy::Reference<Curve>> SegmentChainer::chain()
{
    const auto isWaiting = [](const Link& link) { return !link.used && link.passes > 0; };

    // Open curves come first and from their starts, or they would fall into pieces.
    std::vector<hy::Reference<Curve>> curves;
    for (Link& link : m_links) {
        if (m_surplus[link.from] > 0 && isWaiting(link))
            curves.push_back(walkFrom(link, Reuse::Never));
    }
    for (Link& link : m_links) {
        if (isWaiting(link))
            curves.push_back(walkFrom(link, Reuse::ToClose));
    }
    return curves;
}

hy::Reference<Curve> SegmentChainer::walkFrom(Link& first, Reuse reuse)
{
    m_walked.assign(1, &first.segment->first);
    bool closed = false;
    for (Link* link = &first; link; link = linkLeaving(link->to, reuse)) {
        link->used = true;
        --link->passes;
        closed = link->to == first.from;
        if (closed)
            break;
        m_walked.push_back(&link->segment->second);
    }

    std::vector<Coord> coords;
    coords.reserve(m_walked.size());
    for (const Coord* coord : m_walked)
        coords.push_back(*coord);
    return hy::make<Curve>(std::move(coords), closed);
}

Link* SegmentChainer::linkLeaving(uint32_t place, Reuse reuse)
{
    Link* fallback = nullptr;
    for (uint32_t i = m_firstLeaving[place]; i != kInvalidID; i = m_links[i].nextSibling) {
        Link& link = m_links[i];
        if (link.passes == 0)
            continue;
        if (!link.used)
            return &link;
        if (reuse == Reuse::ToClose)
            fallback = &link;
    }
    return fallback;
}

} // namespace

std::vector<hy::Reference<Curve>> mergeSegments(const Mesh* mesh,
                                                const std::vector<Segment>& segments)
{
    return SegmentChainer(*mesh, segments).chain();
}

} // namespace zoWFT
