/*
 * Moves toolpaths out of the by-value group, so a caller that passes an lvalue keeps its own.
 */
#include "Toolpath/Model/Region.h"

#include "Toolpath/Model/ToolpathGroup.h"

#include <iterator>

namespace zoTLP {

void Region::addToolpaths(ToolpathGroup group)
{
    toolpaths.insert(toolpaths.end(), std::make_move_iterator(group.begin()),
                     std::make_move_iterator(group.end()));
    layer = group.layer;
}

} // namespace zoTLP
