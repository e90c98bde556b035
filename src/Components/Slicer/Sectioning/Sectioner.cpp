#include "Slicer/Sectioning/Sectioner.h"

#include "Keel/Thread/ThreadPool.h"
#include "Weft/MergeSegments.h"

#include <algorithm>

namespace zoSLC {
namespace {

using zoWFT::Coord;
using zoWFT::FaceID;
using zoWFT::Segment;

// Runs of this many vertices, or triangles, are taken side by side.
constexpr uint32_t kItemsPerJob = 16384;

// Calls onRun(begin, end) for runs of the indices below `count`, side by side.
template <class OnRun>
void forEachRun(uint32_t count, OnRun onRun)
{
    hyUtil::ThreadPool::get().forEach(count / kItemsPerJob + 1, [&](size_t job) {
        const auto begin = uint32_t(job * kItemsPerJob);
        onRun(begin, std::min(count, begin + kItemsPerJob));
    });
}

std::vector<double> vertexLevels(const zoWFT::Mesh& mesh, const hyLinear::AffineMatrix& transform,
                                 const SlicePlanes& planes)
{
    const zoWFT::PositionAttribute& positions = mesh.getPosition3f();
    std::vector<double> levels(positions.size());
    forEachRun(mesh.maxVertexID(), [&](uint32_t begin, uint32_t end) {
        for (uint32_t vertex = begin; vertex < end; ++vertex)
            levels[vertex] = planes.level((positions[vertex] * transform).z);
    });
    return levels;
}

zoWFT::Buckets trianglesBySlice(const zoWFT::Mesh& mesh, const std::vector<double>& levels,
                                int sliceCount)
{
    const uint32_t count = mesh.maxTriangleID();
    return zoWFT::Buckets(sliceCount, count / kItemsPerJob + 1, [&](size_t run, auto add) {
        const auto begin = uint32_t(run * kItemsPerJob);
        for (uint32_t index = begin; index < std::min(count, begin + kItemsPerJob); ++index) {
            const FaceID face = zoWFT::triangleID(index);
            const auto [a, b, c] = mesh.getFaceVertices(face);
            if (!std::isfinite(levels[a] + levels[b] + levels[c]))
                continue;
            const auto [low, high] = std::minmax({levels[a], levels[b], levels[c]});
            const int first = int(std::ceil(std::clamp(low, 1.0, sliceCount + 1.0)));
            const int last = int(std::clamp(high, 0.0, double(sliceCount)));
            for (int slice = first - 1; slice < last; ++slice)
                add(slice, face);
        }
    });
}

// One triangle against one plane. Corners are counted round: corner 3 is corner 0.
struct TriangleCut {
    FaceID face;
    const zoWFT::Triangle& vertices;
    std::array<double, 3> heights; // above the plane

    int side(int corner) const { return (heights[corner % 3] > 0.0) - (heights[corner % 3] < 0.0); }

    Coord vertex(int corner) const { return zoWFT::edgeCoord({face, uint32_t(corner % 3)}, 0.0); }

    // Computed from the lower vertex id, whichever way round the triangle has the edge.
    Coord crossing(int from, int to) const
    {
        int low = from % 3;
        int high = to % 3;
        if (vertices[low] > vertices[high])
            std::swap(low, high);
        double t = std::abs(heights[low] / (heights[high] - heights[low]));
        if (t >= 1.0) {
            std::swap(low, high);
            t = std::abs(heights[low] / (heights[high] - heights[low]));
        }
        Coord coord(face, 0.0, 0.0, 0.0);
        coord.weights[high] = t;
        coord.weights[low] = 1.0 - t;
        return coord;
    }

    // The segment, if corner k is the one that is set apart from the other two.
    std::optional<Segment> segmentAround(int k) const
    {
        const int own = side(k);
        const int next = side(k + 1);
        const int last = side(k + 2);
        const auto directed = [](bool forward, const Coord& a, const Coord& b) {
            return forward ? Segment{a, b} : Segment{b, a};
        };
        if (own != 0 && next == -own && last == -own)
            return directed(own > 0, crossing(k, k + 1), crossing(k, k + 2));
        if (own == 0 && next != 0 && last == -next)
            return directed(next < 0, vertex(k), crossing(k + 1, k + 2));
        if (own != 0 && next == 0 && last == 0)
            return directed(own > 0, vertex(k + 1), vertex(k + 2));
        return std::nullopt;
    }
};

} // namespace

Sectioner::Sectioner(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                     const SlicePlanes& planes)
    : m_mesh(*mesh), m_mirrored(transform.determinant() < 0.0),
      m_levels(vertexLevels(*mesh, transform, planes)),
      m_triangles(trianglesBySlice(*mesh, m_levels, planes.count()))
{}

std::vector<SegmentList> Sectioner::cut(int first, int end) const
{
    std::vector<SegmentList> slices(end - first);
    hyUtil::ThreadPool::get().forEach(slices.size(),
                                      [&](size_t i) { slices[i] = cutSlice(first + int(i)); });
    return slices;
}

SegmentList Sectioner::cutSlice(int slice) const
{
    SegmentList segments;
    segments.reserve(triangleCount(slice));
    std::for_each(m_triangles.begin(slice), m_triangles.end(slice), [&](FaceID face) {
        if (const auto segment = cutTriangle(face, slice + 1.0))
            segments.push_back(*segment);
    });
    // A mirror turns the winding round, which would make a hole of every solid.
    if (m_mirrored) {
        for (Segment& segment : segments)
            std::swap(segment.first, segment.second);
    }
    return segments;
}

std::optional<Segment> Sectioner::cutTriangle(FaceID face, double level) const
{
    const zoWFT::Triangle& vertices = m_mesh.getFaceVertices(face);
    const auto height = [&](int corner) { return m_levels[vertices[corner]] - level; };
    const TriangleCut cut{face, vertices, {height(0), height(1), height(2)}};
    for (int corner = 0; corner < 3; ++corner) {
        if (const auto segment = cut.segmentAround(corner))
            return segment;
    }
    return std::nullopt;
}

int cutSectioningSegments(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                          const hyLinear::Range3d& range, double interval,
                          std::vector<SegmentList>& segments)
{
    const SlicePlanes planes(range, interval);
    segments = Sectioner(mesh, transform, planes).cut(0, planes.count());
    return planes.count();
}

void mergeSectioningSegments(const zoWFT::Mesh* mesh, const std::vector<SegmentList>& segments,
                             std::vector<CurveList>& curves)
{
    curves.assign(segments.size(), {});
    hyUtil::ThreadPool::get().forEach(
        segments.size(), [&](size_t i) { curves[i] = zoWFT::mergeSegments(mesh, segments[i]); });
}

} // namespace zoSLC
