// Further chances for posts that got stuck on their way down, each with a wider search.
#pragma once

#include "Slicer/Supports/Posts/PostGraph.h"
#include "Slicer/Supports/Posts/PostSite.h"

namespace zoSLC {

// Afterwards every tip either reaches a foot or has no arc.
void recoverPosts(const PostSite& site, const NodeSet& stuck, double highestTip, PostGraph& posts);

} // namespace zoSLC
