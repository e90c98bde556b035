#include "Prepare/Repair.h"

#include "Modeling/Repair/RepairMesh.h"
#include "Prepare/Failure.h"

namespace zoPRP {
namespace {

template <class To, class From>
std::vector<To> convertTriangles(const std::vector<From>& triangles)
{
    using Index = typename To::value_type;
    std::vector<To> converted;
    converted.reserve(triangles.size());
    for (const auto& [a, b, c] : triangles)
        converted.push_back({Index(a), Index(b), Index(c)});
    return converted;
}

} // namespace

hy::Reference<const zoWFT::Mesh> repairedMesh(const Model& model)
{
    hyGeom::CompactMesh mesh(model.mesh->getPosition3f(),
                             convertTriangles<hyGeom::MeshTriangle>(model.mesh->triangleArray()));
    if (!hyModeling::repairMesh(mesh))
        throw Failure(model.name + " cannot be repaired: its surface has only one side");
    if (mesh.getTriangles().empty())
        throw Failure(model.name + " cannot be repaired: none of its triangles is sound");
    return hy::make<zoWFT::Mesh>(std::move(mesh.getVertices()),
                                 convertTriangles<zoWFT::Triangle>(mesh.getTriangles()));
}

} // namespace zoPRP
