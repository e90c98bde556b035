// Cuts placed meshes and their supports into a Slicing.
//
//     Slicer slicer(meshes, supports, transforms, range, layerHeight);
//     slicer.buildSlices();
//     auto slicing = slicer.getSlicing();
#pragma once

#include "Keel/OS/StopWatch.h"
#include "Slicer/Sectioning/Sectioner.h"
#include "Slicer/Slicing.h"

namespace zoSLC {

class ZField;

class Slicer : public hy::ReferenceCount {
public:
    using Meshes = std::vector<hy::Reference<const zoWFT::Mesh>>;

    // Transform i places mesh i of both lists; too few of them throw std::invalid_argument. A null
    // mesh is skipped. The range should be a whole number of intervals high: see SlicePlanes.
    Slicer(Meshes meshes, Meshes supportMeshes, std::vector<hyLinear::AffineMatrixFlt> transforms,
           const hyLinear::Range3d& range, double interval);

    // Runs on all cores and replaces the slices of an earlier run. If classifying a slice throws,
    // the first exception is rethrown once all are done, and the slicer holds no slices.
    void buildSlices();

    // Hands the slices over: a second call gives a slicing without any.
    hy::Reference<Slicing> getSlicing();

private:
    void processMeshes(const Meshes& meshes, std::vector<PathList>& perSlice, bool support);
    void processMesh(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                     std::vector<PathList>& perSlice, bool support);
    void printTimes();

    Meshes m_meshes;
    Meshes m_supportMeshes;
    std::vector<hyLinear::AffineMatrixFlt> m_transforms;
    hyLinear::Range3d m_range;
    double m_interval;
    float m_offset = 0.0f;
    std::vector<hy::Reference<PathNode>> m_roots;

    hyOS::StopWatch m_sectioningTime;
    hyOS::StopWatch m_mergingTime;
    hyOS::StopWatch m_buildingTime;
    hyOS::StopWatch m_classifyingTime;
};

// Resin supports are placed by overhang sampling; this chooses no further points.
inline void chooseSupportPointsSLA(const zoWFT::Mesh*, const Slicing*, const ZField*,
                                   std::vector<zoWFT::Coord>& /*points*/)
{}

} // namespace zoSLC
