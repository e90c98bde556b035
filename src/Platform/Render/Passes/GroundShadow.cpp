// The ground shadow pass: the models seen from straight above, darker where they are near the
// ground, blurred and laid on it. The picture is painted again only when the models change.
#include "Render/Device/SavedState.h"
#include "Render/Passes/Editors.h"
#include "Render/Passes/Painter.h"
#include "Render/Passes/SoftMask.h"

#include <algorithm>

namespace zoGR {

using namespace hyLinear;

namespace {

constexpr int kPictureSize = 256; // pixels
constexpr int kBlurRounds = 4;
constexpr double kMarginShare = 0.2; // of the models' extent, for the blur to spread in
constexpr hyUtil::Color kShadowColor{0, 0, 0, 0.6f};

// The eye lies on the ground, so that z in eye space is the height in centimetres.
constexpr const char* kCasterText = R"glsl(
varying vec3 position;

void main()
{
    gl_FragColor = vec4(0.55 + 0.45 * exp(-max(position.z, 0.0)));
}
)glsl";

constexpr const char* kShadowText = R"glsl(
uniform sampler2D mask;
uniform vec4 colorMult;
varying vec2 uv;

void main()
{
    float darkness = texture2D(mask, uv).r;
    if (darkness == 0.0)
        discard;
    gl_FragColor = vec4(colorMult.rgb, colorMult.a * darkness);
}
)glsl";

struct Caster {
    hy::Reference<const Mesh> mesh;
    AffineMatrix placement;
    // What a plane cuts away of the model casts no shadow either.
    ClippingPlanes clipping;

    bool operator==(const Caster& other) const
    {
        return mesh == other.mesh && placement == other.placement &&
               clipping.planes() == other.clipping.planes();
    }
};

class GroundShadowNode : public WorldPassNode {
public:
    GroundShadowNode() { m_mask.resize(kPictureSize, kPictureSize); }

protected:
    void render(hyRen::DeviceContext& device, const ItemList& items,
                const hyGeom::Camera& camera) override
    {
        std::vector<Caster> casters;
        ItemList bed;
        for (const DrawItem* item : items) {
            if (item->hasTag(zoSupport::VDTBedElementTag))
                bed.push_back(item);
            else if (item->type == ItemType::Model && item->hasTriangles())
                casters.push_back(
                    {item->mesh, item->transform,
                     item->shader ? item->shader->clippingPlanes() : ClippingPlanes()});
        }

        const bool changed = casters != m_casters;
        m_casters = std::move(casters);
        if (m_casters.empty())
            return;
        if (changed || !m_mask.hasPicture(device))
            paintPicture(device);
        if (!bed.empty())
            prepareBed(device, bed, camera);

        glEnable(GL_BLEND);
        glEnable(GL_CULL_FACE); // Seen from below, the ground has no shadow.
        glEnable(GL_DEPTH_CLAMP);
        m_mask.show(device, m_shadow, kShadowColor, camera, m_squareToGround);
    }

private:
    void paintPicture(hyRen::DeviceContext& device)
    {
        Range3d box;
        for (const Caster& caster : m_casters)
            box.include(caster.mesh->bounds() * caster.placement);
        const double extent = std::max({box.size().x, box.size().y, double(epsilonTolFlt)});
        const double half = (0.5 + kMarginShare) * extent;
        const Point2 center(box.mid());
        m_squareToGround = AffineMatrix().translate(center.x, center.y, 0).scale(half);

        hyGeom::Camera above;
        above.setFrustum({true,
                          {center - Vector2(half, half), center + Vector2(half, half)},
                          {-box.max.z - 1, -box.min.z + 1}});

        const hyRen::SavedState frame;
        m_mask.begin(device);
        glEnable(GL_BLEND);
        glBlendEquation(GL_MAX);
        for (const Caster& caster : m_casters)
            device.draw({*caster.mesh, m_caster, above, caster.placement, hyUtil::Color::white,
                         &caster.clipping});
        for (int round = 0; round < kBlurRounds; ++round)
            m_mask.blur(device);
    }

    // The scene's pass would paint the bed over the shadow. So the bed is drawn here, and the
    // shadow leaves a depth just before it, which keeps the second drawing out.
    static void prepareBed(hyRen::DeviceContext& device, const ItemList& bed,
                           const hyGeom::Camera& camera)
    {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2, 8);
        Painter(device, camera).paintScene(bed);
        glDepthMask(GL_TRUE);
        glPolygonOffset(0.5, 0);
    }

    std::vector<Caster> m_casters;
    AffineMatrix m_squareToGround;
    SoftMask m_mask;
    EffectShader m_caster{kCasterText};
    EffectShader m_shadow{kShadowText};
};

} // namespace

void GroundShadowEditor::add(RenderTargetNode& target, ListWorld& world, CameraNode& camera)
{
    m_editor.add<GroundShadowNode>("GroundShadow").appendTo(m_editor, target, world, camera);
}

} // namespace zoGR
