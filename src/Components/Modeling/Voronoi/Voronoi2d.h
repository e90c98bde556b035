// The Voronoi diagram of sites in the plane z = 0, as a mesh with one counter-clockwise face for
// each site. It is built as the dual of the sites' Delaunay triangulation.
#pragma once

#include "Shapes/Topo/TopoMesh.h"

#include <map>

namespace hyModeling {

class Voronoi2d {
public:
    using CellMap = std::map<int, hyGeom::TopoMeshFace>; // By the index of the site.

    // The sites first[i] and second[i] are made neighbours, even where that folds cells over one
    // another. A missing list counts as empty. All three lists must outlive this object.
    explicit Voronoi2d(const std::vector<hyLinear::Point2>& sites,
                       const std::vector<int>* first = nullptr,
                       const std::vector<int>* second = nullptr);

    // Adds the diagram to the mesh. With `trim` the cells end at the hull of the sites, and the
    // mesh loses every vertex that has no edge. Without it the outer cells are closed loosely
    // beyond the hull, and need not contain their sites. Of coinciding sites only one gets a cell.
    // False, with nothing added, when the sites cannot be triangulated or the cells not trimmed.
    bool operator()(hyGeom::TopoMesh& mesh, CellMap& cells, bool trim) const;

private:
    const std::vector<hyLinear::Point2>& m_sites;
    const std::vector<int>* m_first;
    const std::vector<int>* m_second;
};

bool voronoi2d(const std::vector<hyLinear::Point2>& sites, bool trim, hyGeom::TopoMesh& mesh);

} // namespace hyModeling
