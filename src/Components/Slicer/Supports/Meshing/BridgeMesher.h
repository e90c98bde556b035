// Meshes scaffolds. An exactly vertical arc is a pillar, with a footing if it starts at z = 0; an
// exactly level one is a bridge; any other is a brace. All in the graph's own coordinates.
#pragma once

#include "Shapes/Boxes.h"
#include "Shapes/Mesh/Operations.h"
#include "Slicer/Supports/Meshing/SupportMesher.h"

namespace zoSLC {

class BridgeMesher final : public SupportMesher {
public:
    using Point = hyLinear::Point;
    using AffineMatrix = hyLinear::AffineMatrix;

    struct Params {
        double footingHeight = 0.15;
        double footingStartRadius = 0.4; // on the plate
        double footingEndRadius = 0.5;
        int32_t footingSides = 4;
        // A pillar's profile is a cross of two arms. Bridges overhang by this much at each end.
        double pillarHalfWidth = 0.04;
        double pillarHalfLength = 0.08;
        double bridgeHalfWidth = 0.04;
    };

    // The matrix plays no part.
    BridgeMesher(const Params& params, const AffineMatrix& matrix);

    hy::Reference<hyGeom::CompactMesh>
    constructMesh(const SupportStructureGraph& graph) const override;
    // Replaces `boxes` by one for each arc, in the graph's order. A pillar's holds its footing.
    void constructBounds(const SupportStructureGraph& graph,
                         std::vector<hyGeom::OrientedBox>& boxes) const;

    // Scaffold elements have no size to plan with: a line without thickness, and zeros.
    hy::Reference<ZQuery> query(const SupportNode& a, const SupportNode& b) const override;
    double radius(SupportNode::NodeType) const override { return 0; }
    double length(SupportNode::NodeType) const override { return 0; }

    // These place a template, which runs up the z axis, on the arc from its lower end p to q.
    AffineMatrix footingTransform(const Point& p, const Point& q) const;
    AffineMatrix pillarTransform(const Point& p, const Point& q) const;
    AffineMatrix bridgeTransform(const Point& p, const Point& q) const;
    AffineMatrix braceTransform(const Point& p, const Point& q) const;

private:
    struct Piece {
        const hyGeom::CompactMesh* shape;
        AffineMatrix placement;
    };

    std::vector<Piece> piecesOf(Point p, Point q) const;

    Params m_params;
    hyGeom::CompactMesh m_footing;
    hyGeom::CompactMesh m_pillar; // of height 1; serves for braces too
    hyGeom::CompactMesh m_bridge; // of height 1
};

} // namespace zoSLC
