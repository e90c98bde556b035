// Finding a dictionary in an array by one of its texts.
#pragma once

#include "Trellis/PropertyList/Value.h"

namespace zoQ {

// The first match; the array's size, at which it has no item, when there is none.
inline size_t indexWhere(const zoPLST::ConstValue& array, const char* key, const std::string& text)
{
    size_t index = 0;
    while (index < array.size() && array[index][key].asString() != text)
        ++index;
    return index;
}

} // namespace zoQ
