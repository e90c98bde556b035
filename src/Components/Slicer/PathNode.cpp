/*
 * Links nodes into contour trees, measures them and copies them. Children are owned by reference
 * while the parent link is a plain pointer, so addChild has to set both sides.
 */
#include "Slicer/PathNode.h"

namespace zoSLC {
namespace {

void copyUnder(const PathNode& source, PathNode& copyParent)
{
    PathNode* parentOfChildren = &copyParent;
    // A root gets no copy of its own; its children go straight under the new root, so the result
    // never has a root within a tree.
    if (source.parent()) {
        const auto copy = hy::make<PathNode>();
        if (source.path())
            copy->setPath(hy::make<Path>(*source.path()));
        copyParent.addChild(copy);
        parentOfChildren = copy.get();
    }
    for (const auto& child : source.children())
        copyUnder(*child, *parentOfChildren);
}

} // namespace

void PathNode::addChild(hy::Reference<PathNode> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void PathNode::standAlone()
{
    m_ownRoot = hy::make<PathNode>();
    m_parent = m_ownRoot.get();
}

hyLinear::Range3d pathTreeBoundingBox(const PathNode* node)
{
    hyLinear::Range3d box;
    if (!node)
        return box;
    // Each direct child must have a path, as it is dereferenced unchecked.
    for (const auto& child : node->children())
        box.include(pathBoundingBox(*child->path()));
    return box;
}

hy::Reference<PathNode> copyPathTree(const PathNode* node)
{
    if (!node)
        return nullptr;
    auto root = hy::make<PathNode>();
    copyUnder(*node, *root);
    return root;
}

} // namespace zoSLC
