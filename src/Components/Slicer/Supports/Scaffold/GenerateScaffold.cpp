/*
 * Settles the bridges first, then stands posts under what they leave and adds the hangers.
 * chooseBridges takes the carried points out of the caller's own element list, so the posts must
 * be made after it. Each pass runs a fresh search over the remaining elements and keeps its best
 * bridge, a greedy choice that later passes do not revisit.
 */
#include "Slicer/Supports/Scaffold/GenerateScaffold.h"

#include "Keel/Linear/AffineMatrix.h"
#include "Keel/OS/AppOutput.h"
#include "Keel/OS/StopWatch.h"

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr int kSweepsPerPass = 4;
// A pass tries 0, 30, 60 and 90 degrees, and the next one goes on at 120.
constexpr double kTurnPerSweep = toRadians(30);

std::vector<ActiveElement> withoutCarriedPoints(const std::vector<ActiveElement>& elements,
                                                const Bridge& bridge)
{
    std::vector<bool> carried(elements.size());
    for (const Bridge::Support& support : bridge.supports)
        carried[support.element] = true;

    std::vector<ActiveElement> rest;
    for (size_t i = 0; i < elements.size(); ++i) {
        // A carried segment stays in the list, so a later bridge can hang from it too.
        if (!carried[i] || !elements[i].isPoint())
            rest.push_back(elements[i]);
    }
    return rest;
}

} // namespace

GenerateScaffold::GenerateScaffold(const zoWFT::Mesh& mesh,
                                   hy::Reference<zoWFT::Partition> partition, float rayStartOffset,
                                   const Plane& buildPlane)
    : m_partition(std::move(partition)), m_rays(&mesh, *m_partition),
      m_rayStartOffset(rayStartOffset), m_buildPlane(buildPlane)
{}

void GenerateScaffold::operator()(const std::vector<PointFlt>& points,
                                  const std::vector<Segment>& segments,
                                  std::vector<Segment>& out) const
{
    hyOS::StopWatch watch;
    watch.start();
    std::vector<ActiveElement> elements;
    for (const PointFlt& point : points)
        elements.push_back({point, std::nullopt});
    for (const auto& [first, second] : segments)
        elements.push_back({first, second});
    const std::vector<Bridge> bridges = chooseBridges(elements);

    out.clear();
    for (const ActiveElement& element : elements) {
        const Point anchor = anchorBelow(element.first);
        if (anchor != element.first)
            out.emplace_back(element.first, anchor);
    }
    for (const Bridge& bridge : bridges) {
        for (const Bridge::Support& support : bridge.supports)
            out.emplace_back(support.carried, Point(Point2(support.point), bridge.height));
    }

    hyOS::AppOutputStream& log = hyOS::AppOutput::getInstance();
    log(0, "Anchor support points <%d(%d)> in <%s> \n", int(out.size()), int(points.size()),
        log.elapsed(watch.stop()).c_str());
}

std::vector<Bridge> GenerateScaffold::chooseBridges(std::vector<ActiveElement>& elements) const
{
    const AffineMatrix turn = AffineMatrix().rotate(kTurnPerSweep, m_buildPlane.normal);
    Normal direction = Normal::unitX; // turns on from pass to pass
    std::vector<Bridge> bridges;
    do {
        BridgeSearch search(m_rays, m_rayStartOffset, m_buildPlane.normal, elements);
        for (int i = 0; i < kSweepsPerPass; ++i, direction = direction * turn) {
            std::printf("Sweep dir: %lf %lf %lf \n", direction.x, direction.y, direction.z);
            search.sweep(direction);
        }
        // A bridge that is kept carries at least one point, so the list shrinks with each pass and
        // the loop ends. With no elements at all, the first search already stops here.
        if (search.best().supports.empty())
            break;
        bridges.push_back(search.best());
        // Support::element indexes the list that was searched, so it means nothing after this
        // assignment.
        elements = withoutCarriedPoints(elements, bridges.back());
    } while (!elements.empty());
    return bridges;
}

Point GenerateScaffold::anchorBelow(const Point& point) const
{
    const Point onPlate = project(point, m_buildPlane);
    const Point start = point - m_rayStartOffset * Vector::unitZ;
    if (m_buildPlane.eval(start) <= 0)
        return onPlate;
    const auto hit = m_rays.intersect(ParamLine(start, onPlate));
    // t is 0 at the start and 1 on the plate. From height 10 down to 0, a hit at height 4 has t =
    // 0.6 and becomes the anchor; one beyond the plate is ignored.
    return hit && hit->t < 1 ? hit->point : onPlate;
}

} // namespace zoSLC
