/*
 * Turns a contour tree into horizontal spans by sweeping a scan line upwards, one pixel size at a
 * time. The local minima of all contours are gathered and sorted first. At each line the active
 * edges move up or drop out, both sides of newly reached minima join, and the edges are sorted and
 * paired into spans. Pairing gives the even-odd rule, so holes need no handling of their own.
 * Minima and edges point into the tree's paths, which must stay unchanged during the sweep.
 */
#include "Slicer/Raster/RasterizeSlice.h"

#include <algorithm>
#include <tuple>

namespace zoSLC {
namespace {

using hyLinear::PointFlt;

// Far beyond any image, and leaves room to count on in an int.
constexpr double kMaxGridIndex = 1 << 30;

int toGridIndex(double value)
{
    // Clamps before the cast, as converting a double outside the range of int is undefined; NaN
    // ends up at the upper limit.
    return int(value < kMaxGridIndex ? std::max(value, -kMaxGridIndex) : kMaxGridIndex);
}

enum class EdgeDirection { Forward, Backward };

int nextVertexInPath(const Path& path, int vertex, EdgeDirection direction)
{
    if (direction == EdgeDirection::Forward)
        return vertex + 1 == path.size() ? 0 : vertex + 1;
    return (vertex == 0 ? path.size() : vertex) - 1;
}

struct LocalMinimaPoint {
    const Path* path;
    int vertex;

    const PointFlt& point() const { return path->points()[vertex]; }
    bool operator<(const LocalMinimaPoint& other) const
    {
        return std::tie(point().y, point().x) < std::tie(other.point().y, other.point().x);
    }
};

// A minimum is where the path turns from falling to rising; of a flat bottom, the last vertex.
void appendLocalMinima(const Path& path, std::vector<LocalMinimaPoint>& minima)
{
    const auto rise = [&](int vertex) {
        const int next = nextVertexInPath(path, vertex, EdgeDirection::Forward);
        return path.points()[next].y - path.points()[vertex].y;
    };
    // Finds the slope that leads into vertex 0, looking back past flat edges. In the square (0,0),
    // (1,0), (1,1), (0,1) it is the fall from the last vertex, so the flat bottom passes as
    // falling and vertex 1 is recorded. A path that is flat throughout yields no minimum.
    int lastSloped = path.size() - 1;
    while (lastSloped > 0 && rise(lastSloped) == 0.0f)
        --lastSloped;

    bool falling = lastSloped > 0 && rise(lastSloped) < 0.0f;
    for (int vertex = 0; vertex < path.size(); ++vertex) {
        const float step = rise(vertex);
        if (falling && step > 0.0f)
            minima.push_back({&path, vertex});
        if (step != 0.0f)
            falling = step < 0.0f;
    }
}

// Climbs one side of a contour, from a local minimum to the next local maximum.
struct EdgeDescriptor {
    const Path* path;
    int vertex; // the lower end of the edge that the scan line crosses
    EdgeDirection direction;
    float x = 0.0f;            // of that crossing
    float inverseSlope = 0.0f; // dx / dy
    float top = 0.0f;          // y of the edge's upper end

    // Moves on to the edge that crosses y; false when the side ends below. A vertex on the line
    // belongs to the edge above it.
    bool climbTo(float y)
    {
        const std::vector<PointFlt>& points = path->points();
        int next = nextVertexInPath(*path, vertex, direction);
        // Passes every edge that ends on or below the line, flat ones included. An edge that leads
        // down means the side's maximum is behind it.
        while (y >= points[next].y) {
            if (points[vertex].y > points[next].y)
                return false;
            vertex = std::exchange(next, nextVertexInPath(*path, next, direction));
        }
        // Here low.y <= y < top, so the division cannot be by zero.
        const PointFlt& low = points[vertex];
        top = points[next].y;
        inverseSlope = (points[next].x - low.x) / (top - low.y);
        x = (y - low.y) * inverseSlope + low.x;
        return true;
    }

    bool operator<(const EdgeDescriptor& other) const
    {
        // Edges that cross the line at the same x, such as the two sides of a minimum on it, are
        // ordered as they will lie just above it.
        return x != other.x ? x < other.x : inverseSlope < other.inverseSlope;
    }
};

class SweepTreeAlg {
public:
    SweepTreeAlg(const hyLinear::Point& origin, float pixelSize,
                 const RasterizeSlice::SpanReceiver& spans)
        : m_origin(origin), m_pixelSize(pixelSize), m_spans(spans)
    {}

    void operator()(const PathNode* root);

private:
    int yToLineIndex(float y) const
    {
        return toGridIndex(std::ceil((y - m_origin.y) / m_pixelSize));
    }
    float lineIndexToY(int line) const { return float(float(line) * m_pixelSize + m_origin.y); }
    int xToColumn(float x) const;

    void stepEdges(float y);
    void startEdges(float y);
    void sortEdges();
    void fillScanLine(int line) const;

    const hyLinear::Point& m_origin;
    float m_pixelSize;
    const RasterizeSlice::SpanReceiver& m_spans;
    std::vector<LocalMinimaPoint> m_minima;
    size_t m_nextMinimum = 0;
    std::vector<EdgeDescriptor> m_active;
};

void SweepTreeAlg::operator()(const PathNode* root)
{
    const hyLinear::Range3d bounds = pathTreeBoundingBox(root);
    if (bounds.isEmpty())
        return;
    forEachContour(root, [&](const Path& path) { appendLocalMinima(path, m_minima); });
    if (m_minima.empty())
        return;
    // startEdges walks this list once, so it must ascend in y.
    std::sort(m_minima.begin(), m_minima.end());

    const int firstLine = yToLineIndex(std::max(m_minima.front().point().y, float(bounds.min.y)));
    const int lastLine = std::max(yToLineIndex(float(bounds.max.y)), firstLine);
    for (int line = firstLine; line <= lastLine; ++line) {
        const float y = lineIndexToY(line);
        // Old edges step before new ones start, since climbTo already puts a new edge at this y
        // and a step would move it one line too far.
        stepEdges(y);
        startEdges(y);
        sortEdges();
        fillScanLine(line);
    }
}

// Halves round away from zero.
int SweepTreeAlg::xToColumn(float x) const
{
    const float column = (x - float(m_origin.x)) * (1.0f / m_pixelSize);
    return toGridIndex(column + (column > 0.0f ? 0.5 : -0.5));
}

void SweepTreeAlg::stepEdges(float y)
{
    auto kept = m_active.begin();
    for (EdgeDescriptor& edge : m_active) {
        // Lines are one pixel size apart, so x moves by a fixed amount while the edge lasts. The
        // next edge computes x afresh from its vertex, which keeps rounding errors from adding up
        // along the side.
        if (y < edge.top)
            edge.x += edge.inverseSlope * m_pixelSize;
        else if (!edge.climbTo(y))
            continue;
        *kept++ = edge;
    }
    m_active.erase(kept, m_active.end());
}

void SweepTreeAlg::startEdges(float y)
{
    // Takes all minima passed since the previous line. A side that already ended below this line
    // is not added.
    for (; m_nextMinimum < m_minima.size() && y >= m_minima[m_nextMinimum].point().y;
         ++m_nextMinimum) {
        for (EdgeDirection direction : {EdgeDirection::Backward, EdgeDirection::Forward}) {
            EdgeDescriptor edge{m_minima[m_nextMinimum].path, m_minima[m_nextMinimum].vertex,
                                direction};
            if (edge.climbTo(y))
                m_active.push_back(edge);
        }
    }
}

// By insertion, as the order seldom changes from one line to the next.
void SweepTreeAlg::sortEdges()
{
    for (auto edge = std::is_sorted_until(m_active.begin(), m_active.end()); edge != m_active.end();
         ++edge) {
        // Shifts the edge behind the last one that is not greater. The loop starts at the first
        // edge out of order, so edge[-1] exists.
        if (*edge < edge[-1])
            std::rotate(std::upper_bound(m_active.begin(), edge, *edge), edge, edge + 1);
    }
}

void SweepTreeAlg::fillScanLine(int line) const
{
    // Crossings at 1, 3, 5 and 8 give the spans 1 to 3 and 5 to 8, leaving the hole between them
    // empty.
    for (size_t i = 0; i + 1 < m_active.size(); i += 2)
        m_spans(line, xToColumn(m_active[i].x), xToColumn(m_active[i + 1].x));
}

} // namespace

RasterizeSlice::RasterizeSlice(const PathNode* root, const hyLinear::Point& origin, float pixelSize,
                               SpanReceiver spans)
    : m_root(root), m_origin(origin), m_pixelSize(pixelSize), m_spans(std::move(spans))
{}

void RasterizeSlice::rasterize() const
{
    SweepTreeAlg(m_origin, m_pixelSize, m_spans)(m_root);
}

} // namespace zoSLC
