// Meshes posts and trees: a tube for each rod, a prism for each wedge and a plate for each strut.
//
// The pieces overlap and share no vertices. Tubes are open where they meet, but their rings are
// horizontal, so a slice through any of them is a closed loop. A tube shallower than 45 degrees,
// whose horizontal rings would leave it thin or flat, has leaning rings and closed ends instead.
#pragma once

#include "Keel/JSON.h"
#include "Slicer/Supports/Meshing/SupportMesher.h"

namespace zoSLC {

class TreeMesher : public SupportMesher {
public:
    // Lengths are centimetres.
    struct Params {
        // Throws hyUtil::JSON::Exception when a setting is missing or of another kind.
        Params(const hyUtil::JSON& settings, const hyUtil::JSON& printerType);

        double penetrationDistance; // negative moves a tip into the model
        double tipLength;
        double tipRadius;
        double postRadius;
        double trunkRadius;
        double baseLength;
        double baseRadius;
        bool raftEnabled;
        bool isDLP;
    };

    TreeMesher(const Params& params, const hyLinear::AffineMatrix& matrix)
        : SupportMesher(matrix), m_params(params)
    {}

    // Takes its radii from the graph's nodes, not from the parameters.
    hy::Reference<hyGeom::CompactMesh>
    constructMesh(const SupportStructureGraph& graph) const override;
    hy::Reference<ZQuery> query(const SupportNode& a, const SupportNode& b) const override;
    double radius(SupportNode::NodeType type) const override;
    double length(SupportNode::NodeType type) const override;

private:
    void addRod(const SupportNode& source, const SupportNode& target,
                hyGeom::CompactMesh& mesh) const;

    Params m_params;
};

} // namespace zoSLC
