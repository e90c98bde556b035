// Turns the support points of one model into posts: a tip under each point, posts that merge on
// their way down to bases on the plate or anchors on the model, and struts between them.
#pragma once

#include "Keel/Progress.h"
#include "Slicer/Supports/Posts/PlacedModel.h"
#include "Slicer/Supports/Posts/SupportStructureControls.h"

namespace zoSLC {

class SupportStructureGraph;
class ZField;

class BuildSupportStructureGraph : public hy::ReferenceCount {
public:
    // The face normals (by triangle index) and the octree of the vertices are in mesh coordinates;
    // the field and the ground, which is the plane z = 0, in world coordinates. All but the
    // transform, the ground and the samples must outlive the builder.
    BuildSupportStructureGraph(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrix& transform,
                               const zoWFT::Partition& partition,
                               const std::vector<hyLinear::NormalFlt>* faceNormals,
                               const ZField* field, hy::Reference<hyGeom::Octree> vertexOctree,
                               const hyLinear::ParamPlane& ground,
                               const std::vector<zoWFT::Coord>& samples,
                               hyUtil::Progress& progress);

    // Adds to the graph, and then carries all its nodes from world into mesh coordinates: pass an
    // empty one. A point that cannot be supported is passed over, or keeps a tip without arcs.
    // Throws std::invalid_argument unless the post and base radii are positive and finite.
    void operator()(SupportStructureGraph& graph, const SupportStructureControls& controls,
                    double = 0) const;

    // Not the one that runs report to, which is the constructor's.
    hyUtil::Progress& progress() { return m_ownProgress; }

private:
    PlacedModel m_model;
    const ZField& m_field;
    hyLinear::ParamPlane m_ground;
    std::vector<zoWFT::Coord> m_samples;
    hyUtil::Progress& m_progress;
    hyUtil::Progress m_ownProgress;
};

} // namespace zoSLC
