// Makes snap items: for an object under the cursor, or for a tool that carries the factory.
#pragma once

#include "Keel/Containers.h"
#include "Keel/Reference.h"

namespace zoDMG {

class SnapItem;

class SnapItemFactory : public hy::ReferenceCount {
public:
    // Adds to what the set holds.
    virtual void getItems(hy::set<hy::Reference<SnapItem>>& items) = 0;
};

} // namespace zoDMG
