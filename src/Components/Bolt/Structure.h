// Everything of a render model but its data arrays and the file header, as one property-list
// dictionary: the structure that a file holds as JSON text before its blocks.
#pragma once

#include "Bolt/Model.h"

#include <optional>
#include <string_view>

namespace zoBLT {

// Requires every object to have an index buffer. The metadata dictionaries are the model's own.
hy::Reference<zoPLST::Dictionary> convertToPLST(const Model& model);

// A model whose arrays carry their sizes and no bytes, and whose header is the default one. Null
// for an item that is not a structure a writer could have made: a missing key, a value of another
// kind, a pair that is short, an unknown name, an integer field that is not a finite number in the
// signed 32-bit range, a negative size or dimension, an attribute of more than 2^31 - 1 values,
// array ids other than exactly 0 to n - 1, or a block range outside the n arrays.
hy::Reference<Model> convertFromPLST(hy::Reference<const zoPLST::Item> item);

// The names by which files hold the enumerations. Empty for a value outside the table.
std::string_view nameOf(Format value);
std::string_view nameOf(Compression value);
std::string_view nameOf(Encoding value);
std::string_view nameOf(Interpolation value);
std::string_view nameOf(IndexType value);

} // namespace zoBLT
