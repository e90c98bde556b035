// Emits the items of one source, in place of those that it emitted before:
//
//     zoGR::Draw draw(context, this);
//     draw.setColor(hyUtil::Color::red);
//     draw.setMesh(mesh);
//     draw.emit();
//
// Settings last from one item to the next. Nothing here needs an OpenGL context.
#pragma once

#include "Render/Items/DrawItem.h"

namespace zoGR {

class DrawSystem;

// Where items go, and the id under which they are recorded.
struct DrawContext {
    DrawContext(DrawSystem& system, int id) : system(system), id(id) {}

    DrawSystem& system;
    int id;
};

class Draw {
public:
    Draw(DrawContext& context, void* source);
    Draw(const Draw&) = delete;
    Draw& operator=(const Draw&) = delete;

    void setType(ItemType type) { m_item.type = type; }
    void setSpace(Space space) { m_item.space = space; }
    void setDepthInteraction(DepthInteraction mode) { m_item.depthInteraction = mode; }
    void setActive(bool active) { m_item.active = active; }
    void setDrawable(bool drawable) { m_item.drawable = drawable; }
    void setPickable(bool pickable) { m_item.pickable = pickable; }
    void setSubItem(bool subItem) { m_item.subItem = subItem; }
    void setLabel(int label) { m_item.label = label; }
    void setDebugString(std::string text) { m_item.debugString = std::move(text); }
    void addTag(zoSupport::ItemTag tag) { m_item.tags.insert(tag); }
    void removeTag(zoSupport::ItemTag tag) { m_item.tags.erase(tag); }

    void setColor(const hyUtil::Color& color) { m_item.color = color; }
    void setShader(hy::Reference<Shader> shader) { m_item.shader = std::move(shader); }
    void setImageKey(zoRES::ImageKey image) { m_item.image = std::move(image); }

    // Its triangles, or its lines if it has none. The mesh is held, not copied: after changing it,
    // call its modified() and emit it again before the next frame or hit test.
    void setMesh(const hy::Reference<const hyGeom::CompactMesh>& mesh);
    void setMesh(const hy::Reference<const hyGeom::CompactMesh>& mesh, Primitive primitive);
    void setGeometry(hy::Reference<const Mesh> mesh) { m_item.mesh = std::move(mesh); }

    const hyLinear::AffineMatrix& getTransform() const { return m_item.transform; }
    void setTransform(const hyLinear::AffineMatrix& transform) { m_item.transform = transform; }
    // `first` acts on a point before the transform so far.
    void preMultiplyTransform(const hyLinear::AffineMatrix& first);
    void pushTransform() { m_transforms.push_back(m_item.transform); }
    void popTransform();
    void setTransformer(hy::Reference<const Transformer> transformer)
    {
        m_item.transformer = std::move(transformer);
    }

    // Does nothing without geometry.
    void emit();

private:
    DrawSystem& m_system;
    DrawItem m_item;
    std::vector<hyLinear::AffineMatrix> m_transforms;
};

} // namespace zoGR
