#include "Toolpath/Geometry/ClipperPaths.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <utility>

namespace zoTLP {
namespace {

ClipperLib::ClipType clipperType(ToolpathClipType type)
{
    switch (type) {
    case ToolpathClipType::Union:
        return ClipperLib::ctUnion;
    case ToolpathClipType::Xor:
        return ClipperLib::ctXor;
    case ToolpathClipType::Difference:
        return ClipperLib::ctDifference;
    default:
        return ClipperLib::ctIntersection;
    }
}

ClipperLib::PolyFillType clipperFill(ToolpathFillType fill)
{
    switch (fill) {
    case ToolpathFillType::NonZero:
        return ClipperLib::pftNonZero;
    case ToolpathFillType::Positive:
        return ClipperLib::pftPositive;
    case ToolpathFillType::Negative:
        return ClipperLib::pftNegative;
    default:
        return ClipperLib::pftEvenOdd;
    }
}

// Hands each converted toolpath to `use`, through one buffer.
template <class Use>
void forEachClipperPath(ToolpathSpan toolpaths, Use use)
{
    ClipperLib::Path path;
    for (const Toolpath& toolpath : toolpaths) {
        path.clear();
        addToolpathToClipperPath(toolpath, path);
        use(toolpath, path);
    }
}

// The loops, parents first and each closed by its first point, and then the open paths.
ClipperLib::Paths takePaths(ClipperLib::PolyTree& tree)
{
    ClipperLib::Paths paths;
    for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (node->IsOpen() || node->Contour.empty())
            continue;
        node->Contour.push_back(node->Contour.front());
        paths.push_back(std::move(node->Contour));
    }
    for (ClipperLib::PolyNode* node : tree.Childs) {
        if (node->IsOpen())
            paths.push_back(std::move(node->Contour));
    }
    return paths;
}

struct Box {
    ClipperLib::cInt left = std::numeric_limits<ClipperLib::cInt>::max();
    ClipperLib::cInt bottom = std::numeric_limits<ClipperLib::cInt>::max();
    ClipperLib::cInt right = std::numeric_limits<ClipperLib::cInt>::min();
    ClipperLib::cInt top = std::numeric_limits<ClipperLib::cInt>::min();

    static Box around(const ClipperLib::Path& path)
    {
        Box box;
        for (const ClipperLib::IntPoint& point : path)
            box.add({point.X, point.Y, point.X, point.Y});
        return box;
    }

    void add(const Box& other)
    {
        left = std::min(left, other.left);
        bottom = std::min(bottom, other.bottom);
        right = std::max(right, other.right);
        top = std::max(top, other.top);
    }

    bool holds(const Box& other) const
    {
        return left <= other.left && bottom <= other.bottom && right >= other.right &&
               top >= other.top;
    }
};

// As Clipper decides it: the first point of the inner loop that is not on the outer one.
bool surrounds(const ClipperLib::Path& outer, const ClipperLib::Path& inner)
{
    constexpr int kOnOutline = -1;
    for (const ClipperLib::IntPoint& point : inner) {
        const int side = ClipperLib::PointInPolygon(point, outer);
        if (side != kOnOutline)
            return side != 0;
    }
    return true;
}

// Some of the loops of a run, to be asked which of them surround a loop. A grid of their boxes
// leaves only those whose box holds the loop's to be tried.
class SurroundingLoops {
public:
    SurroundingLoops(const ClipperLib::Paths& paths, const std::vector<Box>& boxes,
                     const std::vector<std::size_t>& loops)
        : m_paths(paths), m_boxes(boxes), m_area(paths.size())
    {
        for (const std::size_t loop : loops) {
            m_area[loop] = std::abs(ClipperLib::Area(paths[loop]));
            m_all.add(boxes[loop]);
        }
        m_side = std::max<std::size_t>(1, std::size_t(std::ceil(std::sqrt(loops.size()))));
        m_cells.resize(m_side * m_side);
        for (const std::size_t loop : loops) {
            const Box& box = boxes[loop];
            for (std::size_t row = rowOf(box.bottom); row <= rowOf(box.top); ++row) {
                for (std::size_t column = columnOf(box.left); column <= columnOf(box.right);
                     ++column)
                    m_cells[row * m_side + column].push_back(loop);
            }
        }
    }

    // The smallest of them that surrounds the path, if any does. It is larger than the path, so
    // that loops never surround each other.
    std::optional<std::size_t> smallestAround(std::size_t path)
    {
        const Box& box = m_boxes[path];
        if (!m_all.holds(box))
            return std::nullopt;
        m_candidates.clear();
        std::optional<double> area;
        for (const std::size_t loop : m_cells[rowOf(box.bottom) * m_side + columnOf(box.left)]) {
            if (!m_boxes[loop].holds(box))
                continue;
            if (!area)
                area = std::abs(ClipperLib::Area(m_paths[path]));
            if (m_area[loop] > *area)
                m_candidates.push_back(loop);
        }
        std::sort(m_candidates.begin(), m_candidates.end(), [&](std::size_t a, std::size_t b) {
            return std::pair(m_area[a], a) < std::pair(m_area[b], b);
        });
        for (const std::size_t loop : m_candidates) {
            if (surrounds(m_paths[loop], m_paths[path]))
                return loop;
        }
        return std::nullopt;
    }

private:
    std::size_t cellOf(ClipperLib::cInt at, ClipperLib::cInt low, ClipperLib::cInt high) const
    {
        const double share = double(at - low) / double(std::max<ClipperLib::cInt>(1, high - low));
        return std::min(m_side - 1, std::size_t(std::clamp(share, 0.0, 1.0) * double(m_side)));
    }
    std::size_t rowOf(ClipperLib::cInt y) const { return cellOf(y, m_all.bottom, m_all.top); }
    std::size_t columnOf(ClipperLib::cInt x) const { return cellOf(x, m_all.left, m_all.right); }

    const ClipperLib::Paths& m_paths;
    const std::vector<Box>& m_boxes;
    std::vector<double> m_area; // by path
    Box m_all;
    std::size_t m_side = 1;
    std::vector<std::vector<std::size_t>> m_cells; // by row, then column
    std::vector<std::size_t> m_candidates;
};

// The loops of a run without Clipper's tree, each closed by its first point, in the order of the
// tree as far as collating them sees it: the outer loops parents first, and the holes of each in
// the order of the run. Clipper keeps its tree with a pass over all its loops whenever one splits,
// which on a layer of many holes is much of an operation. Here the tree is built only when an
// outer loop lies in a hole.
ClipperLib::Paths inTreeOrder(ClipperLib::Paths paths)
{
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [](const ClipperLib::Path& path) { return path.size() < 3; }),
                paths.end());
    std::vector<std::size_t> outers;
    std::vector<std::size_t> holes;
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        (ClipperLib::Orientation(paths[i]) ? outers : holes).push_back(i);
        boxes.push_back(Box::around(paths[i]));
    }

    // The parents in the tree, by path; a root has none.
    std::vector<std::optional<std::size_t>> parents(paths.size());
    bool nested = false;
    if (!holes.empty() && !outers.empty()) {
        SurroundingLoops aroundOuters(paths, boxes, holes);
        for (const std::size_t outer : outers)
            nested |= (parents[outer] = aroundOuters.smallestAround(outer)).has_value();
    }
    std::vector<std::size_t> order;
    if (nested) {
        SurroundingLoops aroundHoles(paths, boxes, outers);
        for (const std::size_t hole : holes)
            parents[hole] = aroundHoles.smallestAround(hole);
        std::vector<std::vector<std::size_t>> children(paths.size());
        std::vector<std::size_t> toVisit;
        for (std::size_t i = paths.size(); i-- > 0;)
            (parents[i] ? children[*parents[i]] : toVisit).push_back(i);
        while (!toVisit.empty()) {
            const std::size_t path = toVisit.back();
            toVisit.pop_back();
            order.push_back(path);
            toVisit.insert(toVisit.end(), children[path].begin(), children[path].end());
        }
    }

    ClipperLib::Paths ordered;
    ordered.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ClipperLib::Path& path = paths[nested ? order[i] : i];
        path.push_back(path.front());
        ordered.push_back(std::move(path));
    }
    return ordered;
}

} // namespace

ClipperLib::cInt toClipperUnits(float coordinate)
{
    // The same as std::round, which is a library call and would dominate the conversion.
    const double millionths = coordinate * 1e6f;
    const auto rounded = ClipperLib::cInt(millionths + std::copysign(0.5, millionths));
    return ClipperLib::cInt(float(rounded) / 1e6f * kClipperUnitsPerCm);
}

void addToolpathToClipperPath(const Toolpath& toolpath, ClipperLib::Path& path)
{
    path.reserve(path.size() + toolpath.size());
    for (const ToolpathPoint& p : toolpath.points)
        path.emplace_back(toClipperUnits(p.x), toClipperUnits(p.y), toClipperUnits(p.z));
    if (ClipperLib::Orientation(path) == toolpath.isHole())
        std::reverse(path.begin(), path.end());
}

ClipperLib::Path distinctCorners(const Toolpath& loop)
{
    ClipperLib::Path path;
    addToolpathToClipperPath(loop, path);
    const auto same = [](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        return a.X == b.X && a.Y == b.Y;
    };
    path.erase(std::unique(path.begin(), path.end(), same), path.end());
    while (path.size() > 1 && same(path.back(), path.front()))
        path.pop_back();
    return path;
}

void addToolpathsToClipperPaths(ToolpathSpan toolpaths, ClipperLib::Paths& paths)
{
    for (const Toolpath& toolpath : toolpaths)
        addToolpathToClipperPath(toolpath, paths.emplace_back());
}

void addClipperPathsToToolpaths(const ClipperLib::Paths& paths, ToolpathGroup& group)
{
    for (const ClipperLib::Path& path : paths) {
        Toolpath& toolpath = group.toolpaths.emplace_back();
        toolpath.points.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path)
            toolpath.push_back(fromClipperUnits(p.X), fromClipperUnits(p.Y), fromClipperUnits(p.Z));
        toolpath.metadata.hole = !ClipperLib::Orientation(path) && toolpath.closed();
    }
}

ClipperLib::Paths offsetUncollated(ToolpathSpan loops, double delta, double miterLimit)
{
    // The layer flows ask this often of areas that came out empty.
    if (loops.empty())
        return {};
    ClipperLib::ClipperOffset offsetter(miterLimit);
    forEachClipperPath(loops, [&](const Toolpath&, const ClipperLib::Path& path) {
        offsetter.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    });
    ClipperLib::Paths paths;
    offsetter.Execute(paths, std::trunc(float(delta) * kClipperUnitsPerCm));
    return inTreeOrder(std::move(paths));
}

ClipperLib::Paths clipUncollated(ToolpathSpan subject, ToolpathSpan clipLoops,
                                 ToolpathClipType type, ToolpathFillType subjectFill,
                                 ToolpathFillType clipFill, bool subjectOpen)
{
    // Nothing clipped by anything is nothing, and so is the union of nothing.
    const ClipperLib::ClipType operation = clipperType(type);
    const bool keepsOnlySubject =
        operation == ClipperLib::ctDifference || operation == ClipperLib::ctIntersection;
    if (subject.empty() && (keepsOnlySubject || clipLoops.empty()))
        return {};
    try {
        ClipperLib::Clipper clipper;
        forEachClipperPath(subject, [&](const Toolpath& toolpath, const ClipperLib::Path& path) {
            clipper.AddPath(path, ClipperLib::ptSubject, !subjectOpen && toolpath.closed());
        });
        forEachClipperPath(clipLoops, [&](const Toolpath&, const ClipperLib::Path& path) {
            clipper.AddPath(path, ClipperLib::ptClip, true);
        });
        // Clipper needs its tree for open paths.
        if (subjectOpen ||
            std::any_of(subject.begin(), subject.end(),
                        [](const Toolpath& toolpath) { return !toolpath.closed(); })) {
            ClipperLib::PolyTree tree;
            clipper.Execute(operation, tree, clipperFill(subjectFill), clipperFill(clipFill));
            return takePaths(tree);
        }
        ClipperLib::Paths paths;
        clipper.Execute(operation, paths, clipperFill(subjectFill), clipperFill(clipFill));
        return inTreeOrder(std::move(paths));
    } catch (const ClipperLib::clipperException& error) {
        std::cout << "Clipper exception: " << error.what() << '\n';
        return {};
    }
}

} // namespace zoTLP
