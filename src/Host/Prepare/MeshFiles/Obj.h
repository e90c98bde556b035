// The geometry of the OBJ format: vertices and polygons, of all groups together.
//
// Models to print are read here and not with the library that loads textured ones, as that takes a
// garbled number for 0 and would so turn a damaged file into a wrong part.
#pragma once

#include "Weft/Mesh.h"

#include <string_view>

namespace zoPRP {

// Throws FormatError.
hy::Reference<zoWFT::Mesh> parseObj(std::string_view text);

} // namespace zoPRP
