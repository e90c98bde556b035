// Images of the resource libraries and catalogs, by name.
#pragma once

#include "Resources/Loader.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

// Takes a name, or the names of an image set and of its item. The key is null when the image is
// unknown or no loader is published.
template <class... Names>
zoRES::ImageKey namedImage(const Names&... names)
{
    const auto* loader = zoSupport::ci().find<zoRES::Loader>();
    return loader ? loader->createImageKey(std::string(names)..., 0) : zoRES::ImageKey();
}

} // namespace zoDMG
