// Cuts Voronoi cells along the boundary of their triangulation and removes what lies beyond it.
#pragma once

#include "Modeling/Voronoi/Voronoi2d.h"

namespace hyModeling {

// Edges of the triangulation, whose vertex i is site i.
using BoundaryLoops = std::vector<std::vector<hyGeom::TopoMeshEdge>>;

// Each cell's face remains as the part that stays. False, with the mesh unchanged, when a boundary
// edge cannot be followed through the cells.
bool trimVoronoiCells(hyGeom::TopoMesh& mesh, const Voronoi2d::CellMap& cells,
                      const BoundaryLoops& boundary);

} // namespace hyModeling
