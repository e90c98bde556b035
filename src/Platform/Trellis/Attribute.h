// A value that may change by itself as time passes, such as that of an animation.
#pragma once

#include "Keel/Reference.h"

namespace zoSupport {

class AttributeBase : public hy::ReferenceCount {
public:
    // Whether the value is still changing.
    virtual bool dynamic() const = 0;
};

template <class T>
class Attribute : public AttributeBase {
public:
    virtual T evaluate() const = 0;
};

} // namespace zoSupport
