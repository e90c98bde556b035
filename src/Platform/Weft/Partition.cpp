/*
 * Cuts a mesh into parts whose vertices fit 16-bit indices, and wraps its triangles for ray
 * casting. Parts takes the faces in order and writes one strip for each, and addStripOfFace relies
 * on that to find a face's strip by arithmetic alone.
 */
#include "Weft/Partition.h"

#include "Shapes/Spatial/RayCaster.h"
#include "Weft/CompactMeshes.h"

#include <algorithm>

namespace zoWFT {
namespace {

constexpr size_t kIndicesPerTriangle = 4; // its corners, and the restart marker after them

} // namespace

struct Partition::Parts {
    explicit Parts(const Mesh& mesh);

    std::vector<Part> list;
};

Partition::Parts::Parts(const Mesh& mesh)
{
    struct Copy {
        uint32_t part = kInvalidID;
        uint32_t vertex = 0;
    };
    const NormalAttribute& normals = mesh.getNormal3f();
    // One entry for each sector is enough: once a new part begins, no earlier part is added to
    // again, and an entry from an earlier part fails the comparison with partIndex.
    std::vector<Copy> latestCopies(normals.sectorCount());

    for (FaceID face : mesh.triangles()) {
        // A triangle may bring three new vertices, so a part is closed while there is still room,
        // even if the triangle would have reused some.
        if (list.empty() || list.back().m_vertices.size() + 3 > Part::kMaxVertices)
            list.emplace_back().m_firstFace = face;
        Part& part = list.back();
        const auto partIndex = uint32_t(list.size() - 1);

        Triangle corners;
        for (uint32_t corner = 0; corner < 3; ++corner) {
            Copy& copy = latestCopies[normals.sectorOf(face, corner)];
            if (copy.part != partIndex) {
                copy = {partIndex, uint32_t(part.m_vertices.size())};
                part.m_vertices.push_back(mesh.getPosition3f()[mesh.getEdgeV0({face, corner})]);
                part.m_normals.push_back(normals.cornerNormal(face, corner));
            }
            corners[corner] = copy.vertex;
        }
        part.m_strips.addStrip(corners);
    }
}

struct Partition::Caster : hyGeom::RayCaster {
    explicit Caster(const Mesh& mesh)
        : RayCaster(mesh.getPosition3f(), toCompactMesh(&mesh)->getTriangles())
    {}
};

Partition::Partition(hy::Reference<const Mesh> mesh) : m_mesh(std::move(mesh)) {}

// Defined here because the header only declares Parts and Caster, which are complete types at this
// point.
Partition::~Partition() = default;

const std::vector<Part>& Partition::parts() const
{
    return m_parts.get(*m_mesh).list;
}

const hyGeom::RayCaster& Partition::rayCaster() const
{
    return m_caster.get(*m_mesh);
}

void Partition::addStripOfFace(FaceID face, std::map<int, hyGeom::MeshSequenceShort>& strips) const
{
    if (!m_mesh->isFaceValid(face))
        return;
    // Finds the first part that starts after the face and steps back one. A valid face means that
    // there is at least one part to step back to.
    const auto owner =
        std::prev(std::partition_point(parts().begin(), parts().end(),
                                       [&](const Part& part) { return part.m_firstFace <= face; }));
    // Strip n starts at index 4 * n, so strip 2 starts at 8.
    const uint16_t* corners =
        &owner->m_strips.indices[kIndicesPerTriangle * triangleIndex(face - owner->m_firstFace)];
    strips[int(owner - parts().begin())].addStrip(std::array{corners[0], corners[1], corners[2]});
}

} // namespace zoWFT
