// The special passes. Each editor appends its own to a target, for the items of one world.
#pragma once

#include "Render/Graph/Nodes.h"

namespace zoGR {

class PassEditor {
public:
    explicit PassEditor(DrawSystem& system);

protected:
    GraphEditor m_editor;
};

// The soft shadow of the models on the plane z = 0, as from a light high above. It goes before the
// scene's triangles, and stays visible on a bed that they draw.
struct GroundShadowEditor : PassEditor {
    using PassEditor::PassEditor;
    void add(RenderTargetNode& target, ListWorld& world, CameraNode& camera);
};

// A halo around the items' outline, over everything drawn so far.
struct GlowEditor : PassEditor {
    using PassEditor::PassEditor;
    void add(RenderTargetNode& target, ListWorld& world, CameraNode& camera,
             const hyUtil::Color& color);
};

// Items that the scene does not hide, but only makes faint.
class XRayEditor : public PassEditor {
public:
    using PassEditor::PassEditor;

    // Items that the filter does not admit are drawn in full wherever they are.
    void setBehindFilter(ItemFilter filter) { m_behindFilter = std::move(filter); }
    void add(RenderTargetNode& target, ListWorld& world, CameraNode& camera);

private:
    ItemFilter m_behindFilter;
};

// Items in the pixels of the camera's viewport, each over those emitted before it.
struct ScreenSpaceEditor : PassEditor {
    using PassEditor::PassEditor;
    void add(RenderTargetNode& target, ListWorld& world, CameraNode& camera);
};

} // namespace zoGR
