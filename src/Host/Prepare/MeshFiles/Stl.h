// The STL format: loose triangles, in binary or as text.
#pragma once

#include "Weft/Mesh.h"

#include <string>
#include <string_view>

namespace zoPRP {

// The corners' order says which way a triangle faces; stored normals are not read.
// Throws FormatError.
hy::Reference<zoWFT::Mesh> parseStl(std::string_view bytes);

// The binary form.
std::string formatStl(const zoWFT::Mesh& mesh);

} // namespace zoPRP
