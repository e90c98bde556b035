// A part of an object, such as some of a mesh's faces. What the payload is, the object's attributes
// know.
#pragma once

#include "Keel/Reference.h"

namespace zoDMD {

class Object;

struct SubObject {
    Object* owner = nullptr;
    hy::Reference<hy::ReferenceCount> payload;

    // Negative, 0 or positive. It goes by identity, since a payload changes while it is in a set.
    int compare(const SubObject& other) const
    {
        if (owner != other.owner)
            return std::less<>()(owner, other.owner) ? -1 : 1;
        return payload == other.payload ? 0 : payload < other.payload ? -1 : 1;
    }
};

} // namespace zoDMD
