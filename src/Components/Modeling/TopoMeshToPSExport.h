// Draws a mesh, seen from above, on one A4 PostScript page for debugging. The picture is stretched
// along x and y separately to fill the middle half of the page.
#pragma once

#include "Keel/OS/Filename.h"
#include "Shapes/Topo/TopoMesh.h"

namespace hyModeling {

class TopoMeshToPSExport {
public:
    // The mesh must outlive the exporter.
    explicit TopoMeshToPSExport(const hyGeom::TopoMesh& mesh) : m_mesh(mesh) {}

    // Both are false when the file cannot be written in full.
    bool operator()(const hyOS::Filename& path) const;
    // Adds filled points, and dashed loops through the start vertices of the edges.
    bool operator()(const hyOS::Filename& path,
                    const std::vector<std::vector<hyGeom::TopoMeshEdge>>& extraBoundaries,
                    const std::vector<hyLinear::Point2>& extraPoints) const;

private:
    const hyGeom::TopoMesh& m_mesh;
};

} // namespace hyModeling
