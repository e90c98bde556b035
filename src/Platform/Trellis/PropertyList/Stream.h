// The binary form of a property list, as documents store it. An item is a tag byte and its payload;
// counts are 32 bits wide and everything is big-endian:
//
//     '0' null         'F' false        'T' true         'N' a 64-bit IEEE number
//     'S' count, bytes         'A' count, items         'D' count, (count, key bytes, item) each
#pragma once

#include "Trellis/PropertyList/Item.h"

namespace hyOS {
class IOStream;
}

namespace zoPLST {

// False when the stream fails or the tree is deeper than kMaxDepth.
bool write(hyOS::IOStream& stream, const hy::Reference<const Item>& item);

// Null for bytes that are damaged or cut short.
hy::Reference<Item> read(hyOS::IOStream& stream);

} // namespace zoPLST
