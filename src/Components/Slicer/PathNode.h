// The contour tree of a slice. Its root has no path and no parent; below it outer boundaries,
// holes and islands alternate with depth. A null root stands for a tree without contours.
#pragma once

#include "Slicer/Path.h"

namespace zoSLC {

class PathNode : public hy::ReferenceCount {
public:
    Path* path() { return m_path.get(); }
    const Path* path() const { return m_path.get(); }
    void setPath(hy::Reference<Path> path) { m_path = std::move(path); }

    // Not owned. A node is a root exactly when this is null.
    PathNode* parent() { return m_parent; }
    const PathNode* parent() const { return m_parent; }

    std::vector<hy::Reference<PathNode>>& children() { return m_children; }
    const std::vector<hy::Reference<PathNode>>& children() const { return m_children; }
    void addChild(hy::Reference<PathNode> child);

    // Makes a node that is in no tree count as a contour: it gets a pathless root of its own as
    // parent, which lives as long as the node does and does not list it.
    void standAlone();

    // Queues the node's path, the node, then its children, depth first.
    void writePB(orvn::Chunkstore::WriteContext& context) const;

private:
    hy::Reference<Path> m_path;
    PathNode* m_parent = nullptr;
    std::vector<hy::Reference<PathNode>> m_children;
    hy::Reference<PathNode> m_ownRoot;
};

// Calls `visit(const Path&)` for each contour from `node` down, a node before its children.
template <class Visit>
void forEachContour(const PathNode* node, Visit&& visit)
{
    if (!node)
        return;
    if (node->parent())
        visit(*node->path());
    for (const auto& child : node->children())
        forEachContour(child.get(), visit);
}

// The box around the node's direct children, which enclose all that is below them.
hyLinear::Range3d pathTreeBoundingBox(const PathNode* node);

// A new root over copies of the contours from `node` down; null for null.
hy::Reference<PathNode> copyPathTree(const PathNode* node);

// A place for checks while debugging; it makes none.
inline void assertWellFormed(const PathNode*) {}

} // namespace zoSLC
