// The geometry of the 3MF format: a ZIP archive of XML models, whose objects are meshes or placed
// copies of other objects, and whose build items place objects on the plate.
#pragma once

#include "Prepare/MeshFiles/MeshFile.h"

#include <string_view>

namespace zoPRP {

// One mesh for each build item, named after its object. Throws FormatError.
std::vector<NamedMesh> parse3mf(std::string_view bytes);

} // namespace zoPRP
