// The definitions of the session properties: the user's settings that last from run to run.
#pragma once

#include "Trellis/PropertyList/Item.h"

#include <string_view>

namespace zoSupport {

struct SPty {
    enum class Type { Bool, Enum, String };

    // A name that ends in a dot defines every property that begins with it.
    std::string_view name;
    Type type;
    // A Bool, a Double or a String, as the type says.
    hy::Reference<const zoPLST::Item> defaultValue;
};

// Null for a name that has no definition.
const SPty* findSPty(std::string_view name);

} // namespace zoSupport
