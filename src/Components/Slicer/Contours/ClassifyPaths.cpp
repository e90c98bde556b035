#include "Slicer/Contours/ClassifyPaths.h"

#include "Slicer/Contours/ClipperBridge.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace zoSLC {
namespace {

// Solids smaller than a circle of 0.005 cm would vanish in printing, so they are grown to it.
constexpr double kMinContourRadius = 0.005 * kClipperScale; // Clipper units
constexpr double kMinContourArea = hyLinear::kPi * kMinContourRadius * kMinContourRadius;

// The Z of a point names the raw path that it came from, or is this.
constexpr int kIntersectionTag = -1;

// Clipper's hook is a plain function, so it reports through the thread.
thread_local bool sawIntersection = false;

void tagIntersection(ClipperLib::IntPoint&, ClipperLib::IntPoint&, ClipperLib::IntPoint&,
                     ClipperLib::IntPoint&, ClipperLib::IntPoint& intersection)
{
    sawIntersection = true;
    intersection.Z = kIntersectionTag;
}

hyLinear::Range2d boundsOf(const ClipperLib::Path& contour)
{
    hyLinear::Range2d bounds;
    for (const ClipperLib::IntPoint& point : contour)
        bounds.include(hyLinear::Point2(point.X, point.Y));
    return bounds;
}

// Contours come largest first, so a hole is cut after the solid around it has been added, and an
// island is added after its hole has been cut. Holes wait until an island needs them cut: most
// slices then take one pass of Clipper, however many holes they have.
class PathsClassifier {
public:
    explicit PathsClassifier(const PathList& input);

    hy::Reference<PathNode> classify();

private:
    std::vector<int> largestFirst() const;
    void addSolid(ClipperLib::Path contour);
    void addInflated(int index);
    void addHole(ClipperLib::Path contour);
    template <class Result>
    void subtract(const ClipperLib::Paths& solid, const ClipperLib::Paths& holes, Result& result);
    hy::Reference<PathNode> buildTree(const ClipperLib::PolyNode& source) const;
    hy::Reference<Path> pathFor(const ClipperLib::Path& contour) const;

    const PathList& m_input;
    ClipperLib::Paths m_contours; // by raw path
    std::vector<double> m_areas;  // by raw path; negative for holes
    ClipperLib::Clipper m_clipper{ClipperLib::ioPreserveCollinear};
    ClipperLib::Paths m_solid;
    ClipperLib::Paths m_waitingHoles;
    std::vector<hyLinear::Range2d> m_waitingBounds;
    float m_z;              // of rebuilt contours
    bool m_changed = false; // the geometry is no longer that of the raw paths
};

PathsClassifier::PathsClassifier(const PathList& input)
    : m_input(input), m_contours(input.size()), m_z(input.front()->points().front().z)
{
    m_clipper.ZFillFunction(tagIntersection);
    for (size_t index = 0; index < input.size(); ++index) {
        slicePathToClipperPath(int(index), *input[index], m_contours[index]);
        m_areas.push_back(ClipperLib::Area(m_contours[index]));
    }
}

hy::Reference<PathNode> PathsClassifier::classify()
{
    for (int index : largestFirst()) {
        if (m_areas[index] >= kMinContourArea)
            addSolid(std::move(m_contours[index]));
        else if (m_areas[index] > 0.0)
            addInflated(index);
        else if (m_areas[index] < -kMinContourArea)
            addHole(std::move(m_contours[index]));
        else
            m_changed = true;
    }

    ClipperLib::PolyTree tree;
    subtract(m_solid, m_waitingHoles, tree);
    return tree.Childs.empty() ? nullptr : buildTree(tree);
}

std::vector<int> PathsClassifier::largestFirst() const
{
    std::vector<int> order(m_input.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return std::abs(m_areas[a]) > std::abs(m_areas[b]); });
    return order;
}

void PathsClassifier::addSolid(ClipperLib::Path contour)
{
    const hyLinear::Range2d bounds = boundsOf(contour);
    if (std::any_of(m_waitingBounds.begin(), m_waitingBounds.end(),
                    [&](const hyLinear::Range2d& hole) { return hole.intersects(bounds); })) {
        subtract(m_solid, m_waitingHoles, m_solid);
        m_waitingHoles.clear();
        m_waitingBounds.clear();
    }
    m_solid.push_back(std::move(contour));
}

void PathsClassifier::addInflated(int index)
{
    m_changed = true;
    ClipperLib::PolyTree simplified;
    subtract({m_contours[index]}, {}, simplified);
    ClipperLib::Paths outlines;
    for (const ClipperLib::PolyNode* outline : simplified.Childs)
        outlines.push_back(outline->Contour);

    const double radius = std::sqrt(m_areas[index] / hyLinear::kPi);
    ClipperLib::Paths grown = clipperOffset(outlines, kMinContourRadius - radius);
    for (ClipperLib::Path& contour : grown) {
        for (ClipperLib::IntPoint& point : contour)
            point.Z = index;
        addSolid(std::move(contour));
    }
}

void PathsClassifier::addHole(ClipperLib::Path contour)
{
    m_waitingBounds.push_back(boundsOf(contour));
    m_waitingHoles.push_back(std::move(contour));
}

// Without holes this is the union of the solid.
template <class Result>
void PathsClassifier::subtract(const ClipperLib::Paths& solid, const ClipperLib::Paths& holes,
                               Result& result)
{
    m_clipper.Clear();
    const bool hasSolid = m_clipper.AddPaths(solid, ClipperLib::ptSubject, true);
    m_clipper.AddPaths(holes, ClipperLib::ptClip, true);
    sawIntersection = false;
    const bool succeeded = m_clipper.Execute(ClipperLib::ctDifference, result,
                                             ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // Clipper leaves an empty result when it fails, which would be printed as an empty layer.
    if (hasSolid && !succeeded)
        throw std::runtime_error("The contours of a slice could not be combined");
    m_changed |= sawIntersection;
}

hy::Reference<PathNode> PathsClassifier::buildTree(const ClipperLib::PolyNode& source) const
{
    auto node = hy::make<PathNode>();
    if (source.Parent) {
        node->setPath(pathFor(source.Contour));
        node->path()->setCcw(!source.IsHole());
        node->path()->setClosed(!source.IsOpen());
    }
    for (const ClipperLib::PolyNode* child : source.Childs)
        node->addChild(buildTree(*child));
    return node;
}

hy::Reference<Path> PathsClassifier::pathFor(const ClipperLib::Path& contour) const
{
    Path* source = nullptr;
    bool severalSources = false;
    bool allSupport = true;
    for (const ClipperLib::IntPoint& point : contour) {
        if (point.Z == kIntersectionTag)
            continue;
        Path* raw = m_input[point.Z].get();
        severalSources |= source && source != raw;
        allSupport &= raw->support();
        source = raw;
    }
    if (source && !severalSources && !m_changed && contour.size() == source->points().size())
        return source;

    auto path = hy::make<Path>();
    clipperPathToSlicePath(m_z, contour, *path);
    path->setSupport(source && allSupport);
    return path;
}

} // namespace

hy::Reference<PathNode> classifyPaths(const PathList& paths)
{
    return paths.empty() ? nullptr : PathsClassifier(paths).classify();
}

} // namespace zoSLC
