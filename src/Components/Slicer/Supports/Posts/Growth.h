// Leads the posts down from their tips, always the highest open end first: it joins another post
// or a base where it can, and otherwise takes one short step.
#pragma once

#include "Slicer/Supports/Posts/Seeding.h"

namespace zoSLC {

// Returns the ends that could do neither.
NodeSet growPosts(const PostSite& site, const Seeds& seeds, PostGraph& posts);

// One way to continue a post end.
struct ClusterCandidate {
    NodePlus partner;
    double cost; // the length of the new rods, measured along the axes
    // Where both posts meet. Without it, the end runs straight to the partner.
    std::optional<hyLinear::Point> merge;

    static ClusterCandidate direct(const NodePlus& end, const NodePlus& partner)
    {
        return {partner, manhattanDistance(end.point, partner.point), std::nullopt};
    }
};

// The cheapest candidate whose rods are free of the model.
std::optional<ClusterCandidate> chooseBestCandidate(const PostSite& site, const NodePlus& end,
                                                    std::vector<ClusterCandidate> candidates);

// Extends the end by one step of that height, leaning toward a node that it sees below. Returns
// the new end.
std::optional<NodePlus> stepDown(const PostSite& site, const NodePlus& end, double height,
                                 PostGraph& posts);

} // namespace zoSLC
