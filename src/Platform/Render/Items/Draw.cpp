/*
 * Gathers settings in one working item and stores a copy of it at each emit. The constructor
 * already removes the source's former items, so a source that then emits nothing vanishes from the
 * scene.
 */
#include "Render/Items/Draw.h"

#include "Render/DrawSystem.h"

namespace zoGR {

Draw::Draw(DrawContext& context, void* source) : m_system(context.system)
{
    m_item.owner = source;
    m_item.drawID = context.id;
    m_system.store().removeSource(source);
}

void Draw::setMesh(const hy::Reference<const hyGeom::CompactMesh>& mesh)
{
    setMesh(mesh, mesh && mesh->getNumTriangles() > 0 ? Primitive::Triangles : Primitive::Lines);
}

void Draw::setMesh(const hy::Reference<const hyGeom::CompactMesh>& mesh, Primitive primitive)
{
    setGeometry(mesh ? m_system.store().meshFor(mesh, primitive) : nullptr);
}

void Draw::preMultiplyTransform(const hyLinear::AffineMatrix& first)
{
    m_item.transform = first * m_item.transform;
}

void Draw::popTransform()
{
    if (m_transforms.empty())
        return;
    m_item.transform = m_transforms.back();
    m_transforms.pop_back();
}

void Draw::emit()
{
    // Items stored from here have a mesh, which DrawItem::bounds() and hasTriangles() dereference
    // without a test.
    if (!m_item.mesh || m_item.mesh->indices().empty())
        return;
    if (m_item.shader)
        m_item.shader->setUp();
    m_system.store().add(m_item);
}

} // namespace zoGR
