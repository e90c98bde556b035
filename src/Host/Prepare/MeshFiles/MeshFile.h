// Reads and writes mesh files. Files are in millimetres, unless a 3MF file says otherwise; meshes
// are in centimetres.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"
#include "Weft/Combine.h"

namespace zoPRP {

struct NamedMesh {
    std::string name;
    hy::Reference<const zoWFT::Mesh> mesh;
    hyOS::Filename file{}; // absolute, where an import records where it read the mesh
};

// Reads STL (binary or text), OBJ or 3MF, as the file's extension says, and replaces `meshes`: with
// one mesh, or with one for each build item of a 3MF file, standing where the file puts it.
//
// Meshes are welded, and otherwise left as they are: ask each whether it `needsRepair`. A failure
// names the file and the cause, and leaves `meshes` empty.
hyUtil::Error readMeshFile(const hyOS::Filename& file, std::vector<NamedMesh>& meshes);

// Writes the bodies, as they are placed, to one binary STL file.
hyUtil::Error writeStlFile(const hyOS::Filename& file,
                           const std::vector<zoWFT::PlacedMesh>& bodies);

} // namespace zoPRP
