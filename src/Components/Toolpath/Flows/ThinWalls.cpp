#include "Toolpath/Flows/ThinWalls.h"

#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Geometry/ShrinkShape.h"

#include <algorithm>
#include <cmath>

namespace zoTLP {
namespace {

// A wall of exactly two beads keeps its ring, whose sides then just touch; this share of a bead
// keeps rounding from taking it for a thin one.
constexpr double kTouchingSides = 0.01;
// A part's middle is found as what is left when it is shrunk by this share of its thickness: a
// sliver so narrow that either of its sides runs along the middle.
constexpr double kSliverInset = 0.45;

struct XY {
    double x = 0;
    double y = 0;
};

XY lerp(XY a, XY b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

double distance(XY a, XY b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The corners of a loop, without the repeated first point of a closed one.
std::vector<XY> cornersOf(const Toolpath& loop)
{
    std::vector<XY> corners;
    for (const ToolpathPoint& point : loop.points)
        corners.push_back({point.x, point.y});
    if (corners.size() > 1 && loop.closed())
        corners.pop_back();
    return corners;
}

double signedArea(const std::vector<XY>& corners)
{
    double twice = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const XY& a = corners[i];
        const XY& b = corners[(i + 1) % corners.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}

double perimeterOf(const std::vector<XY>& corners)
{
    double length = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        length += distance(corners[i], corners[(i + 1) % corners.size()]);
    return length;
}

// The thickness of a strip with the area and the perimeter of the region: of a rectangle, exactly.
double thicknessOf(const Region& region)
{
    double area = 0;
    double perimeter = 0;
    for (const Toolpath& loop : region.toolpaths) {
        const std::vector<XY> corners = cornersOf(loop);
        area += (loop.isHole() ? -1 : 1) * std::abs(signedArea(corners));
        perimeter += perimeterOf(corners);
    }
    if (area <= 0)
        return 0;
    const double discriminant = perimeter * perimeter - 16 * area;
    return 0.25 * (perimeter - std::sqrt(std::max(discriminant, 0.0)));
}

XY nearestOnChain(const std::vector<XY>& chain, XY point)
{
    XY nearest = chain.front();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const XY& a = chain[i];
        const XY& b = chain[i + 1];
        const double lengthSquared = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        const double along =
            lengthSquared > 0
                ? ((point.x - a.x) * (b.x - a.x) + (point.y - a.y) * (b.y - a.y)) / lengthSquared
                : 0;
        const XY candidate = lerp(a, b, std::clamp(along, 0.0, 1.0));
        if (distance(candidate, point) < distance(nearest, point))
            nearest = candidate;
    }
    return nearest;
}

// The middle between the points of `side` and the chains facing them.
std::vector<XY> middleOf(const std::vector<XY>& side, const std::vector<std::vector<XY>>& facing)
{
    std::vector<XY> middle;
    for (const XY& point : side) {
        XY nearest = point;
        double nearestDistance = INFINITY;
        for (const std::vector<XY>& chain : facing) {
            const XY candidate = nearestOnChain(chain, point);
            if (distance(candidate, point) < nearestDistance) {
                nearest = candidate;
                nearestDistance = distance(candidate, point);
            }
        }
        middle.push_back(lerp(point, nearest, 0.5));
    }
    return middle;
}

std::size_t farthestFrom(const std::vector<XY>& corners, XY point)
{
    std::size_t farthest = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (distance(corners[i], point) > distance(corners[farthest], point))
            farthest = i;
    }
    return farthest;
}

// Edge i runs from corner i to the next one.
XY middleOfEdge(const std::vector<XY>& corners, std::size_t edge)
{
    return lerp(corners[edge], corners[(edge + 1) % corners.size()], 0.5);
}

// An end of a sliver is the shorter of the two edges at the corner farthest from the other end.
std::size_t endEdgeAt(const std::vector<XY>& corners, std::size_t corner)
{
    const std::size_t n = corners.size();
    const std::size_t before = (corner + n - 1) % n;
    return distance(corners[before], corners[corner]) <
                   distance(corners[corner], corners[(corner + 1) % n])
               ? before
               : corner;
}

// The corners of the loop from one edge round to another, those of neither edge excluded.
std::vector<XY> chainOf(const std::vector<XY>& corners, std::size_t fromEdge, std::size_t toEdge)
{
    std::vector<XY> chain;
    for (std::size_t i = fromEdge; i != toEdge;) {
        i = (i + 1) % corners.size();
        chain.push_back(corners[i]);
    }
    return chain;
}

// A sliver without holes runs between its two ends, near the corners farthest apart; one with holes
// goes round them.
std::vector<XY> middleOfSliver(const Region& sliver, bool& closed)
{
    const std::vector<XY> outer = cornersOf(sliver.toolpaths.front());
    closed = sliver.toolpaths.size() > 1;
    if (closed) {
        std::vector<std::vector<XY>> holes;
        for (std::size_t i = 1; i < sliver.toolpaths.size(); ++i) {
            holes.push_back(cornersOf(sliver.toolpaths[i]));
            holes.back().push_back(holes.back().front());
        }
        return middleOf(outer, holes);
    }
    if (outer.size() < 3)
        return outer;
    const std::size_t endCorner = farthestFrom(outer, outer.front());
    const std::size_t end = endEdgeAt(outer, endCorner);
    const std::size_t start = endEdgeAt(outer, farthestFrom(outer, outer[endCorner]));
    if (start == end)
        return {middleOfEdge(outer, start)};
    // The corners of one side face the other side; the ends lie in the middle already.
    std::vector<XY> middle{middleOfEdge(outer, start)};
    append(middle, middleOf(chainOf(outer, start, end), {chainOf(outer, end, start)}));
    middle.push_back(middleOfEdge(outer, end));
    return middle;
}

// The middle beads of a part of thickness `width`, but for those shorter than `shortest`: a dab
// would be a blob.
std::vector<Region> middleBeads(const Region& part, double width, double shortest)
{
    std::vector<Region> beads;
    for (const Region& sliver : grow(part, -kSliverInset * width)) {
        bool closed = false;
        Toolpath bead;
        for (const XY& point : middleOfSliver(sliver, closed)) {
            if (bead.empty() || distance({bead.getLastPoint().x, bead.getLastPoint().y}, point) > 0)
                bead.push_back(point.x, point.y);
        }
        if (bead.size() < 2 || bead.calculateLength() < shortest)
            continue;
        if (closed)
            bead.close();
        bead.metadata = part.toolpaths.front().metadata;
        bead.metadata.perimeterIndex = kNoPerimeter;
        bead.metadata.fillType = FillType::Solid;
        bead.metadata.hole = false;
        bead.setPathBeadWidth(float(width));
        Region region(std::move(bead));
        region.layer = part.layer;
        beads.push_back(std::move(region));
    }
    return beads;
}

// A part too thick for one bead, yet too thin for a ring of whole ones, gets a ring of two sides
// each half as wide as the part is thick; but for rings shorter than `shortest`.
std::vector<Region> narrowRing(const Region& part, double width, std::int32_t perimeterIndex,
                               double shortest)
{
    std::vector<Region> loops;
    for (Region& loop : grow(part, -0.25 * width)) {
        if (loop.toolpaths.front().calculateLength() < shortest)
            continue;
        for (Toolpath& toolpath : loop.toolpaths) {
            toolpath.metadata.perimeterIndex = perimeterIndex;
            toolpath.setPathBeadWidth(float(0.5 * width));
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

// The arms of a part of thickness `width` too thin to keep anything when it is shrunk to its
// middle: what is left of the part when it is shrunk and grown back, but for crumbs at its corners
// that are too thin for any bead. Each is thinner than the part.
std::vector<Region> thinnerArms(const Region& part, double width, double bead)
{
    const std::vector<Region> slivers = grow(part, -kSliverInset * width);
    if (slivers.empty())
        return {};
    const ToolpathGroup kept(grow(ToolpathGroup(slivers), kSliverInset * width));
    std::vector<Region> arms;
    for (Region& rest : subtract(part, kept)) {
        const double restWidth = thicknessOf(rest);
        if (restWidth >= kNarrowestMiddleBead * bead && restWidth < width)
            arms.push_back(std::move(rest));
    }
    return arms;
}

// The beads of a part too thin for both sides of a ring. An arm of the part too thin for the
// middle of the whole gets a middle bead of its own, as wide as the arm is thick.
std::vector<Region> thinBeads(const Region& part, std::int32_t perimeterIndex, double bead)
{
    const double width = thicknessOf(part);
    if (width < kNarrowestMiddleBead * bead)
        return {};
    if (width > kWidestMiddleBead * bead)
        return narrowRing(part, width, perimeterIndex, bead);
    std::vector<Region> beads = middleBeads(part, width, bead);
    for (const Region& arm : thinnerArms(part, width, bead))
        append(beads, thinBeads(arm, perimeterIndex, bead));
    return beads;
}

// What is left of a ring cut back at thin parts, but for pieces too short for a bead: at the
// part's edge such a piece would be laid on its middle bead.
std::vector<Region> withoutCrumbs(std::vector<Region> pieces, double bead)
{
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [&](const Region& piece) {
                                    return piece.toolpaths.front().calculateLength() < bead;
                                }),
                 pieces.end());
    return pieces;
}

std::int32_t perimeterIndexOf(std::size_t step, std::size_t steps)
{
    return step + 1 < steps ? std::int32_t(step) : kInnerPerimeter;
}

bool isOfStep(const Region& region, std::int32_t index)
{
    return !region.toolpaths.empty() && region.toolpaths.front().metadata.perimeterIndex == index;
}

} // namespace

ThinWalls findThinWalls(const std::vector<OffsetChain>& chains, const std::vector<double>& offsets)
{
    ThinWalls walls;
    if (offsets.empty())
        return walls;
    const double bead = -2 * offsets.front();
    // Neighbouring rings lie this far apart, and so must the two sides of one ring.
    const double spacing = offsets.size() > 1 ? -offsets[1] : bead;
    const double sidesApart = 0.5 * (bead + spacing) - kTouchingSides * bead;

    // Each outline by itself, so that what is laid in it has its polygon and its extruder.
    walls.partsByStep.resize(offsets.size());
    for (const OffsetChain& chain : chains) {
        // The area that the ring of a step may cover, up to the inner edge of the ring before, and
        // the area inside the centre line of the ring before. The chain holds the latter for as
        // long as it stays in one piece; once it has split, it is grown here, as pieces grown
        // together may round apart from pieces grown each alone.
        std::vector<Region> available{chain.outline};
        std::vector<Region> split;
        const std::vector<Region>* inside = nullptr; // the outline itself, at the first step
        for (std::size_t step = 0; step < offsets.size() && !available.empty(); ++step) {
            const std::int32_t index = perimeterIndexOf(step, offsets.size());
            const ToolpathGroup area(std::move(available));
            // An area that keeps its shape when it is shrunk has no thin part: growing it back
            // would leave out crumbs of rounding alone, or pieces too small for any bead.
            if (!shrinkLeavesOnlyCrumbs(area, sidesApart, kLayerMiterLimit,
                                        kNarrowestMiddleBead * bead)) {
                const ToolpathGroup wide(grow(ToolpathGroup(grow(area, -sidesApart)), sidesApart));
                for (Region& part : subtract(area, wide)) {
                    std::vector<Region> beads = thinBeads(part, index, bead);
                    if (beads.empty())
                        continue;
                    append(walls.beads, std::move(beads));
                    walls.partsByStep[step].addToolpaths(std::move(part.toolpaths));
                }
            }
            if (step + 1 < offsets.size()) {
                if (inside == &split || (inside && inside->size() > 1)) {
                    split = grow(ToolpathGroup(*inside), offsets[step]);
                    inside = &split;
                } else {
                    inside = &chain.steps[step];
                }
                available = grow(ToolpathGroup(*inside), offsets[step + 1] + 0.5 * bead);
            }
        }
    }
    return walls;
}

void layThinWalls(ThinWalls walls, const std::vector<double>& offsets, std::vector<Region>& rings)
{
    if (offsets.empty())
        return;
    const double bead = -2 * offsets.front();
    for (std::size_t step = 0; step < walls.partsByStep.size(); ++step) {
        const ToolpathGroup& thin = walls.partsByStep[step];
        if (thin.empty())
            continue;
        const std::int32_t index = perimeterIndexOf(step, offsets.size());
        std::vector<Region> kept;
        for (Region& region : rings) {
            if (!isOfStep(region, index))
                kept.push_back(std::move(region));
            else
                append(kept, withoutCrumbs(subtract(region, thin), bead));
        }
        rings = std::move(kept);
    }
    append(rings, std::move(walls.beads));
}

void numberMiddleBeads(std::vector<Region>& rings, std::int32_t (*nextId)(int count))
{
    for (Region& region : rings) {
        if (!region.toolpaths.empty() && region.toolpaths.front().isFill())
            setAll(region.toolpaths, &ToolpathMetadata::regionId, nextId(1));
    }
}

} // namespace zoTLP
