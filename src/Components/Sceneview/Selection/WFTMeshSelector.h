// Selects editable meshes: whole, or some of their vertices, edges and faces. What is selected of
// one mesh is one sub-item, which shares a zoWFT::Selection.
#pragma once

#include "Scene/Attributes/WFTMesh.h"
#include "Sceneview/Selection/Selectors.h"

namespace zoDMG {

class WFTMeshSelector : public SelectorBase {
public:
    WFTMeshSelector() = default;
    explicit WFTMeshSelector(SelectionSet& set) : SelectorBase(set) {}

    void addObject(zoDMD::WFTMesh* mesh);
    // Takes its parts out too. Always true.
    bool removeObject(zoDMD::WFTMesh* mesh);
    void toggleObject(zoDMD::WFTMesh* mesh);

    // An id that is added twice has to be removed twice.
    void addSelection(zoDMD::WFTMesh* mesh, const hy::Reference<zoWFT::Selection>& selection);
    void removeSelection(zoDMD::WFTMesh* mesh, const hy::Reference<zoWFT::Selection>& selection);
    // The live selection, or an empty one that is not in the set.
    hy::Reference<zoWFT::Selection> getSelection(zoDMD::WFTMesh* mesh) const;
    // The whole-object item stays.
    void clearSelection(zoDMD::WFTMesh* mesh);

    // These two leave the items of other kinds of object alone.
    void selectAll();
    void clear();

private:
    bool isSelectedWhole(const zoDMD::WFTMesh& mesh) const;
    // Null when no part of the mesh is selected.
    hy::Reference<zoWFT::Selection> findSelection(const zoDMD::WFTMesh& mesh) const;
};

} // namespace zoDMG
