// The two ends of the posts: tips under the model, and what the posts can stand on.
#pragma once

#include "Slicer/Supports/Posts/PostGraph.h"
#include "Slicer/Supports/Posts/PostSite.h"

namespace zoSLC {

struct Seeds {
    NodeSet tipBases;           // the open ends below the tips
    std::vector<NodePlus> feet; // the tops of the bases on the plate
    double highestTip = 0;
};

// Adds a tip for every sample with room below it, and a grid of bases on the plate under them.
Seeds seedPosts(const PostSite& site, const std::vector<zoWFT::Coord>& samples, PostGraph& posts);

// Covers the model's upward faces below that height with tips turned upside down.
void addObjectAnchors(const PostSite& site, double belowHeight, PostGraph& posts);

} // namespace zoSLC
