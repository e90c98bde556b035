// Some of a mesh's faces in the form in which its parts are drawn.
#pragma once

#include "Scene/Attributes/WFTMesh.h"

#include <map>

namespace zoDMA {

// Replaces `strips` by those that draw the faces over each part's vertices. Unknown ids are
// ignored.
template <class Faces>
void wftFacesToPartMeshSequence(const zoDMD::WFTMesh* mesh, const Faces& faces,
                                std::map<int, hyGeom::MeshSequenceShort>& strips)
{
    strips = mesh->getPartition()->stripsOfFaces(faces);
}

} // namespace zoDMA
