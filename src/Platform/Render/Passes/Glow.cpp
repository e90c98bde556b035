// The glow pass: the items' silhouette at a reduced size, blurred, and shown outside itself.
#include "Render/Device/SavedState.h"
#include "Render/Items/View.h"
#include "Render/Passes/Editors.h"
#include "Render/Passes/Painter.h"
#include "Render/Passes/SoftMask.h"

#include <algorithm>

namespace zoGR {
namespace {

constexpr int kReduction = 2;
constexpr int kReach = 6; // pixels of the mask, which the blur does not get beyond

constexpr const char* kHaloText = R"glsl(
uniform sampler2D mask;
uniform vec4 colorMult;
varying vec2 uv;

void main()
{
    vec4 texel = texture2D(mask, uv);
    float strength = min(2.0 * texel.r, 0.9) * (1.0 - texel.g);
    gl_FragColor = vec4(colorMult.rgb, colorMult.a * strength);
}
)glsl";

struct PixelBox {
    GLint x, y, width, height; // from the bottom left
};

// Where the items are, in shares of the view from its bottom left.
hyLinear::Range2d coveredShare(const ItemList& items, const hyGeom::Camera& camera)
{
    const auto& [origin, size] = camera.getViewport();
    hyLinear::Range2d share;
    for (const DrawItem* item : items) {
        const hyLinear::Range2d pixels = screenBounds(camera, item->bounds());
        for (const hyLinear::Vector2& offset : {pixels.min - origin, pixels.max - origin}) {
            share.include({std::clamp(offset.x / std::max(size.x, 1.0), 0.0, 1.0),
                           std::clamp(1 - offset.y / std::max(size.y, 1.0), 0.0, 1.0)});
        }
    }
    return share;
}

// Without a graphics processor, pixels are what a frame costs.
void confineTo(const hyLinear::Range2d& share, const PixelBox& view, int margin)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x + int(share.min.x * view.width) - margin,
              view.y + int(share.min.y * view.height) - margin,
              int(share.size().x * view.width) + 2 * margin,
              int(share.size().y * view.height) + 2 * margin);
}

class GlowNode : public WorldPassNode {
public:
    explicit GlowNode(const hyUtil::Color& color) : m_color(color) {}

protected:
    void render(hyRen::DeviceContext& device, const ItemList& items,
                const hyGeom::Camera& camera) override
    {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const PixelBox view{viewport[0], viewport[1], viewport[2], viewport[3]};
        const hyLinear::Range2d share = coveredShare(items, camera);

        paintMask(device, items, camera, share, view);
        confineTo(share, view, kReach * kReduction);
        glEnable(GL_BLEND);
        m_mask.show(device, m_halo, m_color);
    }

private:
    void paintMask(hyRen::DeviceContext& device, const ItemList& items,
                   const hyGeom::Camera& camera, const hyLinear::Range2d& share,
                   const PixelBox& view)
    {
        const PixelBox area{0, 0, std::max(view.width / kReduction, 1),
                            std::max(view.height / kReduction, 1)};
        const hyRen::SavedState frame;
        m_mask.resize(area.width, area.height);
        m_mask.begin(device);
        confineTo(share, area, kReach);

        glEnable(GL_DEPTH_CLAMP);
        Painter painter(device, camera);
        for (const DrawItem* item : items) {
            // The front faces of a solid are all of its silhouette, and marked faces on its far
            // side should not glow through it.
            const bool isSolid =
                item->depthInteraction == DepthInteraction::Normal &&
                !(item->shader && !item->shader->clippingPlanes().planes().empty());
            isSolid ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            painter.paintSilhouette(*item);
        }
        m_mask.blur(device);
    }

    hyUtil::Color m_color;
    SoftMask m_mask;
    EffectShader m_halo{kHaloText};
};

} // namespace

void GlowEditor::add(RenderTargetNode& target, ListWorld& world, CameraNode& camera,
                     const hyUtil::Color& color)
{
    m_editor.add<GlowNode>("Glow", color).appendTo(m_editor, target, world, camera);
}

} // namespace zoGR
