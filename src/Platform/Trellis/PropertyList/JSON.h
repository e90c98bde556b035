// Property lists as JSON text. Numbers read back exactly, and whole ones are written as integers.
#pragma once

#include "Trellis/PropertyList/Item.h"

namespace zoPLST {

// False, with the text untouched, for what JSON cannot hold: a number that is not finite, or a tree
// deeper than kMaxDepth. A negative indent gives the compact form.
bool convertToJSON(const hy::Reference<const Item>& item, std::string& text, int indent = -1);

// Null when the text is not JSON or nests deeper than kMaxDepth.
hy::Reference<Item> convertFromJSON(std::string_view text);

} // namespace zoPLST
