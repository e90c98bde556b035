// Wavefront OBJ models with their materials, read for display.
#pragma once

#include "Keel/OS/Filename.h"
#include "Shapes/Mesh/CompactMesh.h"

namespace hyGeom {

struct MeshObjFile {
    static constexpr int kNoMaterial = -1;

    struct Material {
        std::string name;
        hyUtil::Color color;    // Diffuse; black when the material gives none.
        hyOS::Filename texture; // A full path; empty when there is none.
    };

    // A run of faces with one material. The mesh has three vertices for each triangle, always with
    // normals, and with texture coordinates when the material has a texture.
    struct Group {
        std::string name;
        int material = kNoMaterial;
        hy::Reference<CompactMesh> mesh;
    };

    std::vector<Material> materials;
    std::vector<Group> groups; // In file order.
};

// Material libraries and textures are named relative to the model's directory; one that lies
// outside the directory `root` counts as absent. False, with `model` empty, for a file that cannot
// be read or has an index out of range.
bool meshReadObj2(const hyOS::Filename& path, const hyOS::Filename& root, MeshObjFile& model);

} // namespace hyGeom
