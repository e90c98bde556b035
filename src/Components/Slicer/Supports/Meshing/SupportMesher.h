// What turns a support graph into triangles, and knows how thick and long its elements are.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Mesh/CompactMesh.h"
#include "Slicer/Supports/Model/SupportRecords.h"

namespace zoSLC {

class SupportStructureGraph;
class ZQuery;

class SupportMesher {
public:
    // In the graph's coordinates; null when nothing was meshed.
    virtual hy::Reference<hyGeom::CompactMesh>
    constructMesh(const SupportStructureGraph& graph) const = 0;
    // The shape to test for a rod from a to b.
    virtual hy::Reference<ZQuery> query(const SupportNode& a, const SupportNode& b) const = 0;
    virtual double radius(SupportNode::NodeType type) const = 0;
    virtual double length(SupportNode::NodeType type) const = 0;

protected:
    // The matrix carries the graph's coordinates to the printer's.
    explicit SupportMesher(const hyLinear::AffineMatrix& matrix) : m_matrix(matrix) {}
    ~SupportMesher() = default;

    const hyLinear::AffineMatrix& matrix() const { return m_matrix; }
    // The last step of `constructMesh`, for drawing.
    static void computeStrips(hyGeom::CompactMesh& mesh);

private:
    hyLinear::AffineMatrix m_matrix;
};

} // namespace zoSLC
