// The x-ray and screen-space passes.
#include "Render/Device/GL.h"
#include "Render/DrawSystem.h"
#include "Render/Items/View.h"
#include "Render/Passes/Editors.h"
#include "Render/Passes/Painter.h"

namespace zoGR {
namespace {

constexpr float kHiddenOpacity = 0.35f;

// Draws a fading item twice, with depth tests that exclude each other: faint where the scene is in
// front, in full elsewhere.
class XRayNode : public WorldPassNode {
public:
    explicit XRayNode(ItemFilter behindFilter) : m_behindFilter(std::move(behindFilter)) {}

protected:
    void render(hyRen::DeviceContext& device, const ItemList& items,
                const hyGeom::Camera& camera) override
    {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_DEPTH_CLAMP); // Near and far are not fitted to camera-facing items.
        // The items leave no depth, so they are tested against what was drawn before the pass and
        // not against one another. Among themselves, later items cover earlier ones.
        glDepthMask(GL_FALSE);
        Painter painter(device, camera);
        for (const DrawItem* item : items) {
            // Without a filter, every item fades.
            const bool fades = !m_behindFilter || m_behindFilter(*item);
            if (fades) {
                glDepthFunc(GL_GREATER);
                painter.paint(*item, kHiddenOpacity);
            }
            glDepthFunc(fades ? GL_LEQUAL : GL_ALWAYS);
            painter.paint(*item);
        }
    }

private:
    ItemFilter m_behindFilter;
};

class ScreenSpaceNode : public WorldPassNode {
protected:
    void render(hyRen::DeviceContext& device, const ItemList& items,
                const hyGeom::Camera& camera) override
    {
        // Kept in a local because Painter holds a reference to its camera.
        const hyGeom::Camera screen = screenSpaceCamera(camera);
        Painter painter(device, screen);
        for (const DrawItem* item : items)
            painter.paint(*item);
    }
};

} // namespace

PassEditor::PassEditor(DrawSystem& system) : m_editor(system.getGraph()) {}

// The node gets its own copy of the filter, so setBehindFilter has to be called before add to have
// an effect on it.
void XRayEditor::add(RenderTargetNode& target, ListWorld& world, CameraNode& camera)
{
    m_editor.add<XRayNode>("XRay", m_behindFilter).appendTo(m_editor, target, world, camera);
}

void ScreenSpaceEditor::add(RenderTargetNode& target, ListWorld& world, CameraNode& camera)
{
    m_editor.add<ScreenSpaceNode>("ScreenSpace").appendTo(m_editor, target, world, camera);
}

} // namespace zoGR
