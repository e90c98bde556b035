/*
 * Sorts loose loops into regions: each outer loop starts one, and each hole joins the smallest
 * outer loop of its extruder that holds it. Boxes narrow the choice first, and exact tests follow
 * only where needed, their kind depending on where the loops came from. The group and the paths
 * run in parallel, so paths[i] must be the same loop as group[i]. Regions are numbered by the
 * order of the outer loops in the group, which both placing and building rely on.
 */
#include "Toolpath/Geometry/Collation.h"

#include "Toolpath/Geometry/BoundingBox.h"

#include <algorithm>
#include <optional>

namespace zoTLP {
namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;

// Covers the rounding of coordinates on their way into and out of Clipper.
constexpr float kBoxMargin = 1e-4f;      // cm
// Corners are integers, so an area is a multiple of 0.5 and this stands for none at all.
constexpr double kNegligibleArea = 1e-6; // square Clipper units

// Points into the caller's group and paths, which must outlive it and stay unmoved.
struct Loop {
    const Toolpath* toolpath;
    const Path* path;
    BoundingBox box;
};

struct Outer : Loop {
    double area;
    std::size_t region;
};

bool boxHolds(const BoundingBox& outer, const BoundingBox& inner)
{
    return outer.min.x - kBoxMargin <= inner.min.x && outer.max.x + kBoxMargin >= inner.max.x &&
           outer.min.y - kBoxMargin <= inner.min.y && outer.max.y + kBoxMargin >= inner.max.y;
}

// Compares the box of each edge, not the edge itself, so it may report a near miss as near. That
// costs only the slower area test in holds(). The outline must have a point.
bool outlineComesNear(const Toolpath& outline, BoundingBox box)
{
    box.extend(2 * kBoxMargin);
    const ToolpathPoint* previous = &outline.points.back();
    for (const ToolpathPoint& point : outline.points) {
        BoundingBox edge(point, point);
        edge.extend(*std::exchange(previous, &point));
        if (edge.intersects2D(box))
            return true;
    }
    return false;
}

// How often the outline winds around a point that is not on it.
int windingNumber(const Toolpath& outline, const ToolpathPoint& p)
{
    int winding = 0;
    const ToolpathPoint* previous = &outline.points.back();
    for (const ToolpathPoint& b : outline.points) {
        const ToolpathPoint& a = *std::exchange(previous, &b);
        // Counting an end at p.y as below makes a shared corner count once, and skips level edges,
        // which would divide by zero.
        if ((a.y > p.y) == (b.y > p.y))
            continue;
        const double crossingX = a.x + (double(p.y) - a.y) / (double(b.y) - a.y) * (b.x - a.x);
        if (crossingX > p.x)
            winding += b.y > a.y ? 1 : -1;
    }
    return winding;
}

double areaOutside(const Path& hole, const Path& outer)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(hole, ClipperLib::ptSubject, true);
    clipper.AddPath(outer, ClipperLib::ptClip, true);
    ClipperLib::Paths outside;
    clipper.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero);
    // Areas are signed, so holes in what is left over subtract.
    double area = 0;
    for (const Path& path : outside)
        area += ClipperLib::Area(path);
    return area;
}

bool holds(const Loop& outer, const Loop& hole, LoopSource source)
{
    if (source == LoopSource::Clipper) {
        // Loops may touch, so the first point that is not on the outline decides.
        constexpr int kOnOutline = -1;
        for (const IntPoint& point : *hole.path) {
            const int side = ClipperLib::PointInPolygon(point, *outer.path);
            if (side != kOnOutline)
                return side != 0;
        }
    } else if (!outlineComesNear(*outer.toolpath, hole.box)) {
        // No edge comes near the hole's box, so the whole hole is on one side and its first point
        // speaks for it.
        return windingNumber(*outer.toolpath, (*hole.toolpath)[0]) != 0;
    }
    // Reached when the outline is near the hole, or when all points of a Clipper hole lie on it.
    return areaOutside(*hole.path, *outer.path) < kNegligibleArea;
}

class OuterLoops {
public:
    OuterLoops(const ToolpathGroup& group, const ClipperLib::Paths& paths, LoopSource source)
        : m_source(source)
    {
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i].isHole())
                continue;
            const Loop loop{&group[i], &paths[i], BoundingBox::around(group[i].points)};
            // The size before insertion is the region number, kept because sorting loses the group
            // order.
            m_smallestFirst.push_back(
                {loop, std::abs(ClipperLib::Area(paths[i])), m_smallestFirst.size()});
        }
        std::stable_sort(m_smallestFirst.begin(), m_smallestFirst.end(),
                         [](const Outer& a, const Outer& b) { return a.area < b.area; });
    }

    // The number of the smallest outer loop that holds the hole, counted in group order.
    std::optional<std::size_t> regionOf(const Toolpath& toolpath, const Path& path) const
    {
        if (toolpath.empty())
            return std::nullopt;
        const Loop hole{&toolpath, &path, BoundingBox::around(toolpath.points)};
        const auto nextCandidate = [&](auto from) {
            return std::find_if(from, m_smallestFirst.end(), [&](const Outer& outer) {
                return boxHolds(outer.box, hole.box) &&
                       outer.toolpath->metadata.extruder == toolpath.metadata.extruder;
            });
        };
        for (auto outer = nextCandidate(m_smallestFirst.begin()); outer != m_smallestFirst.end();) {
            const auto next = nextCandidate(outer + 1);
            // A hole from Clipper is taken to have an outer loop, so the last candidate is
            // accepted untested. With a single candidate no geometry is tested at all.
            const bool mustHold = m_source == LoopSource::Clipper && next == m_smallestFirst.end();
            if (mustHold || holds(*outer, hole, m_source))
                return outer->region;
            outer = next;
        }
        return std::nullopt;
    }

private:
    std::vector<Outer> m_smallestFirst;
    LoopSource m_source;
};

// For each hole in turn, its region.
std::vector<std::optional<std::size_t>>
placeHoles(const ToolpathGroup& group, const ClipperLib::Paths& paths, LoopSource source)
{
    std::vector<std::optional<std::size_t>> places;
    std::optional<OuterLoops> outers;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (!group[i].isHole())
            continue;
        // Built at the first hole, so a group without holes pays for no boxes or areas.
        if (!outers)
            outers.emplace(group, paths, source);
        places.push_back(outers->regionOf(group[i], paths[i]));
    }
    return places;
}

} // namespace

std::vector<Region> collate(ToolpathGroup group, const ClipperLib::Paths& paths, LoopSource source)
{
    // Must come before the loops below move the toolpaths out of the group.
    const auto places = placeHoles(group, paths, source);

    std::vector<Region> regions;
    regions.reserve(group.size() - places.size());
    for (Toolpath& toolpath : group) {
        if (!toolpath.isHole())
            regions.emplace_back(std::move(toolpath)).layer = group.layer;
    }
    auto place = places.begin();
    for (Toolpath& toolpath : group) {
        if (!toolpath.isHole())
            continue;
        // The iterator advances for unplaced holes too, which keeps it in step. Those holes are
        // dropped.
        if (const auto region = *place++)
            regions[*region].toolpaths.push_back(std::move(toolpath));
    }
    return regions;
}

} // namespace zoTLP
