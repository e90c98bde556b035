// What the support graph knows of each node and each arc. Files store the numbers of the types.
#pragma once

#include "Keel/Linear/Point.h"
#include "Keel/Reference.h"

#include <cstdint>

namespace zoSLC {

struct SupportNode : hy::ReferenceCount {
    enum class NodeType : int32_t {
        Tip = 0,    // the upper end, touching the model
        Open = 1,   // an inner node
        Trunk = 2,  // of a tree
        Wedge = 3,  // of a tree
        Ground = 4, // a foot on the plate
        Object = 5, // a foot on the model
    };

    SupportNode() = default;
    SupportNode(const SupportNode& other)
        : hy::ReferenceCount(other), point(other.point), radius(other.radius), type(other.type)
    {}

    bool isTerminator() const
    {
        return type == NodeType::Tip || type == NodeType::Ground || type == NodeType::Object;
    }

    hyLinear::Point point;
    double radius = -1; // cm; negative while not set
    NodeType type = NodeType::Open;
    int32_t mark = 0; // scratch for graph algorithms; neither copied nor stored
};

struct SupportEdge : hy::ReferenceCount {
    enum class EdgeType : int32_t { Regular = 0, Truss = 1, HStrut = 2 };

    SupportEdge() = default;
    SupportEdge(const SupportEdge& other)
        : hy::ReferenceCount(other), type(other.type), thickness(other.thickness)
    {}

    EdgeType type = EdgeType::Regular;
    double thickness = 0; // cm
    int32_t mark = 0;     // scratch for graph algorithms; neither copied nor stored
};

} // namespace zoSLC
