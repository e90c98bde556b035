// The shapes that posts and trees are made of. Each is appended to a mesh, over vertices of its own
// and without normals. Coordinates are the printer's.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

namespace zoSLC {

struct Rod {
    hyLinear::ParamLine axis; // from the top down
    double topRadius = 0;
    double bottomRadius = 0;
};

// Open at both ends, unless it is shallower than 45 degrees: then its rings lean and its ends are
// closed.
void addTube(const Rod& rod, hyGeom::CompactMesh& mesh);
// A tube that flares towards its closed bottom. An undercut one narrows again just above the plate,
// so that a blade can get under it.
void addFoot(const Rod& rod, bool undercut, hyGeom::CompactMesh& mesh);
// Closes the top of a tube.
void addTopDisk(const Rod& rod, hyGeom::CompactMesh& mesh);
// A fin that fills the space between the rod and the plate.
void addWedgePrism(const Rod& rod, hyGeom::CompactMesh& mesh);
// A flat bar with round ends.
void addPlate(const Rod& rod, double thickness, hyGeom::CompactMesh& mesh);

} // namespace zoSLC
