// Joins two closed loops with a band of quads.
#pragma once

#include "Shapes/Topo/TopoMesh.h"

#include <map>

namespace hyModeling {

// Adds the quad (A[i], A[i + 1], B[i + 1], B[i]) for each vertex of loop A, and puts the quads in
// `faces`. When loop B is the shorter one, it adds none.
void bridge(hy::Reference<hyGeom::TopoMesh> mesh, const std::vector<hyGeom::TopoMeshVertex>& loopA,
            const std::vector<hyGeom::TopoMeshVertex>& loopB,
            std::vector<hyGeom::TopoMeshFace>& faces);

// Skins two loops of points that lie in two planes facing each other.
class SkinPrimitive {
public:
    // The sizes have no effect.
    SkinPrimitive(const hyLinear::ParamPlane& planeA, double sizeA,
                  const hyLinear::ParamPlane& planeB, double sizeB);

    // Each loop starts at its point of the smallest angle in its plane, and loop B is walked
    // backwards. Null unless the loops are of one length. The faces are left as they are.
    hy::Reference<hyGeom::TopoMesh> alignAndSkin(const std::vector<hyLinear::Point>& loopA,
                                                 const std::vector<hyLinear::Point>& loopB,
                                                 hyGeom::TopoMeshFace& faceA,
                                                 hyGeom::TopoMeshFace& faceB) const;

private:
    hyLinear::ParamPlane m_planeA;
    hyLinear::ParamPlane m_planeB;
};

// Copies meshes into one, and then replaces pairs of their faces by tubes. Faces are named by their
// handles in the source meshes.
class SkeletonMeshMerge {
public:
    explicit SkeletonMeshMerge(const std::vector<hy::Reference<hyGeom::TopoMesh>>& sources);

    hy::Reference<hyGeom::TopoMesh> getMergedMesh() const { return m_merged; }
    // The merged mesh's copy of a face; null once it has been bridged.
    hyGeom::TopoMeshFace targetFace(hyGeom::TopoMeshFace source) const;
    // The copies that are left of a source mesh's faces, in its order.
    void meshFaces(const hyGeom::TopoMesh* source, std::vector<hyGeom::TopoMeshFace>& faces) const;

    // `faces` gets the tube's quads. It comes back empty, with the mesh unchanged, unless the two
    // are different faces with equally many vertices, of which neither has been bridged.
    void bridge(hyGeom::TopoMeshFace faceA, hyGeom::TopoMeshFace faceB,
                std::vector<hyGeom::TopoMeshFace>& faces);

private:
    hy::Reference<hyGeom::TopoMesh> m_merged = hy::make<hyGeom::TopoMesh>();
    std::map<hyGeom::TopoMeshFace, hyGeom::TopoMeshFace> m_faceMap;
};

} // namespace hyModeling
