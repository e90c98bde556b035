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

// A cut along mesh edges is really two, one just to each side of its plane, and only each by itself
// is sure to close. A segment across a triangle belongs to both. A mesh edge belongs to the side on
// which its triangle lies, and that shows in whether it runs with the triangle's winding.
enum Side { kWithWinding, kAgainstWinding };

Side sideOfMeshEdge(const Segment& segment)
{
    const auto cornerOf = [](const Coord& coord) {
        return std::max_element(coord.weights.begin(), coord.weights.end()) - coord.weights.begin();
    };
    const bool withWinding = (cornerOf(segment.first) + 1) % 3 == cornerOf(segment.second);
    return withWinding ? kWithWinding : kAgainstWinding;
}

struct Link {
    const Segment* segment;
    uint32_t from;
    uint32_t to;
    std::array<int, 2> uses;           // that are left, by side
    uint32_t nextSibling = kInvalidID; // the next link that leaves `from`
    const Link* successor = nullptr;   // in the curve that last used it; itself at an open end
};

class SegmentChainer {
public:
    SegmentChainer(const Mesh& mesh, const std::vector<Segment>& segments);

    std::vector<hy::Reference<Curve>> chain();

private:
    void addMeshEdge(const Segment& segment, uint32_t from, uint32_t to);
    void chainSide(Side side);
    void walkFrom(Link& first, Side side);
    Link* linkLeaving(uint32_t place, Side side);

    std::vector<Link> m_links;
    std::map<std::pair<uint32_t, uint32_t>, size_t> m_meshEdgeLinks; // by `from` and `to`
    std::vector<uint32_t> m_firstLeaving;                            // by place
    std::vector<const Coord*> m_walked;
    std::vector<hy::Reference<Curve>> m_curves;
};

SegmentChainer::SegmentChainer(const Mesh& mesh, const std::vector<Segment>& segments)
{
    PlaceIndex places(segments.size());
    m_links.reserve(segments.size());
    for (const Segment& segment : segments) {
        const Place start(mesh, segment.first);
        const Place end(mesh, segment.second);
        const uint32_t from = places.numberOf(start);
        const uint32_t to = places.numberOf(end);
        if (from == to)
            continue;
        if (start.isVertex() && end.isVertex())
            addMeshEdge(segment, from, to);
        else
            m_links.push_back({&segment, from, to, {1, 1}});
    }

    m_firstLeaving.assign(places.size(), kInvalidID);
    for (auto index = uint32_t(m_links.size()); index-- > 0;)
        m_links[index].nextSibling = std::exchange(m_firstLeaving[m_links[index].from], index);
}

void SegmentChainer::addMeshEdge(const Segment& segment, uint32_t from, uint32_t to)
{
    const Side side = sideOfMeshEdge(segment);
    const auto opposite = m_meshEdgeLinks.find({to, from});
    if (opposite != m_meshEdgeLinks.end() && m_links[opposite->second].uses[side] > 0) {
        --m_links[opposite->second].uses[side];
        return;
    }
    const auto [entry, isNew] = m_meshEdgeLinks.insert({{from, to}, m_links.size()});
    if (isNew)
        m_links.push_back({&segment, from, to, {0, 0}});
    ++m_links[entry->second].uses[side];
}

std::vector<hy::Reference<Curve>> SegmentChainer::chain()
{
    chainSide(kWithWinding);
    if (!m_meshEdgeLinks.empty())
        chainSide(kAgainstWinding);
    return std::move(m_curves);
}

void SegmentChainer::chainSide(Side side)
{
    std::vector<int> surplus(
        m_firstLeaving.size()); // by place: links that leave less those that enter
    for (const Link& link : m_links) {
        surplus[link.from] += link.uses[side];
        surplus[link.to] -= link.uses[side];
    }

    // Open curves come first and from their starts, or they would fall into pieces.
    for (Link& link : m_links) {
        if (surplus[link.from] > 0 && link.uses[side] > 0)
            walkFrom(link, side);
    }
    for (Link& link : m_links) {
        while (link.uses[side] > 0)
            walkFrom(link, side);
    }
}

// A walk that only retraces an earlier curve adds none.
void SegmentChainer::walkFrom(Link& first, Side side)
{
    m_walked.assign(1, &first.segment->first);
    bool closed = false;
    bool retraces = true;
    for (Link* link = &first; link;) {
        --link->uses[side];
        closed = link->to == first.from;
        if (!closed)
            m_walked.push_back(&link->segment->second);

        Link* next = closed ? nullptr : linkLeaving(link->to, side);
        const Link* successor = closed ? &first : next ? next : link;
        retraces &= std::exchange(link->successor, successor) == successor;
        link = next;
    }
    if (retraces)
        return;

    std::vector<Coord> coords;
    coords.reserve(m_walked.size());
    for (const Coord* coord : m_walked)
        coords.push_back(*coord);
    m_curves.push_back(hy::make<Curve>(std::move(coords), closed));
}

Link* SegmentChainer::linkLeaving(uint32_t place, Side side)
{
    for (uint32_t i = m_firstLeaving[place]; i != kInvalidID; i = m_links[i].nextSibling) {
        if (m_links[i].uses[side] > 0)
            return &m_links[i];
    }
    return nullptr;
}

} // namespace

std::vector<hy::Reference<Curve>> mergeSegments(const Mesh* mesh,
                                                const std::vector<Segment>& segments)
{
    return SegmentChainer(*mesh, segments).chain();
}

} // namespace zoWFT
