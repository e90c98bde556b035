// One connected area of a mesh's triangles. It does not hold the mesh: callers pass the one that
// the ids belong to.
#pragma once

#include "Weft/Boundaries.h"
#include "Weft/FaceSets.h"

class ioReadContext;
class ioWriteContext;

namespace zoSLC {

class ConnectedFaceSet : public hy::ReferenceCount {
public:
    // For a new set; boundaries that are already known stay.
    void initWithSwap(zoWFT::FaceSet& faces) { m_faces.swap(faces); }
    const zoWFT::FaceSet& faces() const { return m_faces; }
    void insertFace(zoWFT::FaceID face) { m_faces.insert(face); }

    // Computed at the first call and then kept, whatever mesh is passed later. Null for no faces.
    hy::Reference<zoWFT::Boundaries> boundaries(const zoWFT::Mesh* mesh) const;
    // What boundaries() has kept, without computing it; null while nothing is.
    const hy::Reference<zoWFT::Boundaries>& cachedBoundaries() const { return m_boundaries; }
    void setCachedBoundaries(hy::Reference<zoWFT::Boundaries> boundaries)
    {
        m_boundaries = std::move(boundaries);
    }

    // The record of packet files: the faces, then the boundary set, empty if none is kept. A
    // record without loops reads back with none kept, so that they are still computed.
    void writePF(ioWriteContext& context) const;
    void readPF(ioReadContext& context);

    // In the mesh's own units.
    float area(const zoWFT::Mesh* mesh) const;

    int64_t sizeInBytes() const { return int64_t(m_faces.size() * sizeof(zoWFT::FaceID)); }

private:
    zoWFT::FaceSet m_faces;
    mutable hy::Reference<zoWFT::Boundaries> m_boundaries;
};

} // namespace zoSLC

namespace zoTXN {

inline uint64_t getSize(const zoSLC::ConnectedFaceSet& faceSet)
{
    return faceSet.sizeInBytes();
}

} // namespace zoTXN
