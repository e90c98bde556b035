#include "Slicer/Slicer.h"

#include "Keel/Thread/ThreadPool.h"
#include "Slicer/Contours/ClassifyTask.h"
#include "Slicer/Diagnostics.h"

#include <stdexcept>

namespace zoSLC {
namespace {

// Segments and curves take eight times the memory of the paths that they become, so slices go
// through those stages in batches of about this many segments.
constexpr size_t kSegmentsPerBatch = 100'000;

class Timed {
public:
    explicit Timed(hyOS::StopWatch& watch) : m_watch(watch) { m_watch.start(); }
    ~Timed() { m_watch.stop(); }

private:
    hyOS::StopWatch& m_watch;
};

template <class Stage>
auto timed(hyOS::StopWatch& watch, Stage stage)
{
    const Timed running(watch);
    return stage();
}

int endOfBatch(const Sectioner& sectioner, int first, int sliceCount)
{
    const int threads = hyUtil::ThreadPool::get().numThreads();
    int end = first;
    for (size_t segments = 0;
         end < sliceCount && (segments < kSegmentsPerBatch || end - first < threads); ++end)
        segments += sectioner.triangleCount(end);
    return end;
}

void buildPathsFromCurves(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                          const CurveList& curves, bool support, PathList& paths)
{
    for (const auto& curve : curves) {
        Path& path = *paths.emplace_back(hy::make<Path>());
        path.setClosed(curve->isClosed());
        path.setSupport(support);
        path.points().reserve(curve->size());
        for (const zoWFT::Coord& coord : curve->coords())
            path.points().push_back(coord.evaluate(mesh, mesh->getPosition3f()) * transform);
    }
}

// Every task writes its own slot, so no lock is needed.
std::vector<hy::Reference<PathNode>> classifySlices(std::vector<PathList> perSlice)
{
    std::vector<hy::Reference<PathNode>> roots(perSlice.size());
    auto batch = hyUtil::ThreadedTaskQueue::get().openBatch();
    batch.add(std::make_unique<ClassifyTask>(
        std::move(perSlice),
        [&](int slice, hy::Reference<PathNode> root) { roots[slice] = std::move(root); }));
    batch.run();
    return roots;
}

} // namespace

Slicer::Slicer(Meshes meshes, Meshes supportMeshes,
               std::vector<hyLinear::AffineMatrixFlt> transforms, const hyLinear::Range3d& range,
               double interval)
    : m_meshes(std::move(meshes)), m_supportMeshes(std::move(supportMeshes)),
      m_transforms(std::move(transforms)), m_range(range), m_interval(interval)
{
    if (m_transforms.size() < std::max(m_meshes.size(), m_supportMeshes.size()))
        throw std::invalid_argument("The slicer needs a transform for every mesh");
}

void Slicer::buildSlices()
{
    m_roots.clear();
    m_offset = float(m_range.min.z);

    std::vector<PathList> perSlice(SlicePlanes(m_range, m_interval).count());
    processMeshes(m_meshes, perSlice, false);
    processMeshes(m_supportMeshes, perSlice, true);
    m_roots = timed(m_classifyingTime, [&] { return classifySlices(std::move(perSlice)); });

    if (debugChannel().enabled())
        printTimes();
}

hy::Reference<Slicing> Slicer::getSlicing()
{
    return hy::make<Slicing>(m_roots, m_range, float(m_interval), m_offset);
}

void Slicer::processMeshes(const Meshes& meshes, std::vector<PathList>& perSlice, bool support)
{
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i])
            processMesh(meshes[i].get(), m_transforms[i], perSlice, support);
    }
}

void Slicer::processMesh(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                         std::vector<PathList>& perSlice, bool support)
{
    const SlicePlanes planes(m_range, m_interval);
    const auto sectioner =
        timed(m_sectioningTime, [&] { return Sectioner(mesh, transform, planes); });

    for (int first = 0, end = 0; first < planes.count(); first = end) {
        end = endOfBatch(sectioner, first, planes.count());
        const auto segments = timed(m_sectioningTime, [&] { return sectioner.cut(first, end); });

        std::vector<CurveList> curves;
        timed(m_mergingTime, [&] { mergeSectioningSegments(mesh, segments, curves); });

        timed(m_buildingTime, [&] {
            hyUtil::ThreadPool::get().forEach(curves.size(), [&](size_t i) {
                buildPathsFromCurves(mesh, transform, curves[i], support, perSlice[first + i]);
            });
        });
    }
}

void Slicer::printTimes()
{
    debugChannel().print(
        "Slicer: raw sectioning [%s], merging [%s],  build [%s], classify [%s]\n",
        elapsed(m_sectioningTime.clear()).c_str(), elapsed(m_mergingTime.clear()).c_str(),
        elapsed(m_buildingTime.clear()).c_str(), elapsed(m_classifyingTime.clear()).c_str());
}

} // namespace zoSLC
