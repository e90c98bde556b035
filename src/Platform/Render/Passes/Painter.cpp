/*
 * Turns draw items into device draws, choosing for each a shader, a colour and the blend state.
 * paintScene sorts a list and sets depth writing and culling before it hands the items to paint;
 * paint and paintSilhouette leave those two, and the depth test, to the caller. Both end in draw,
 * which adds the camera, the placement and the clipping planes. The stock shaders are members that
 * successive draws share.
 */
#include "Render/Passes/Painter.h"

#include "Render/Device/GL.h"
#include "Shapes/Camera.h"

#include <algorithm>

namespace zoGR {
namespace {

// An item at least this opaque is blended but otherwise treated as solid.
constexpr float kAlmostOpaque = 0.95f;

float opacityOf(const DrawItem& item)
{
    return item.color.a * (item.shader ? item.shader->opacity() : 1);
}

// An image without a shader of its own may have clear texels, as lettering has, so it is blended
// even at full opacity.
bool isBlended(const DrawItem& item)
{
    return opacityOf(item) < 1 || (item.image && !item.shader);
}

void setEnabled(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

} // namespace

Painter::Painter(hyRen::DeviceContext& device, const hyGeom::Camera& camera)
    : m_device(device), m_camera(camera)
{
    m_flat.setUp();
    m_flatImage.setUp();
    m_matt.setUp();
}

void Painter::paintScene(ItemList items)
{
    // One depth stands for the whole item, that of the middle of its bounds.
    const auto depthOf = [&](const DrawItem* item) {
        return m_camera.screenDepthAtPoint(item->bounds().mid());
    };
    const auto blended = std::stable_partition(
        items.begin(), items.end(), [](const DrawItem* item) { return !isBlended(*item); });
    // Items of equal depth keep the order in which they came.
    std::stable_sort(blended, items.end(),
                     [&](const DrawItem* a, const DrawItem* b) { return depthOf(a) > depthOf(b); });

    for (const DrawItem* item : items) {
        // Blending and depth writing are decided separately: an opacity of 0.97 is sorted and
        // blended but still writes depth, while 0.5 does not. The depth mask and culling stay as
        // the last item left them.
        const bool solid = opacityOf(*item) >= kAlmostOpaque;
        glDepthMask(solid);
        setEnabled(GL_CULL_FACE, !solid && item->type == ItemType::Model);
        paint(*item);
    }
}

void Painter::paint(const DrawItem& item, float fade)
{
    hyUtil::Color color = item.color;
    color.a *= fade;
    setEnabled(GL_BLEND, fade < 1 || isBlended(item));
    // A shader without a program still supplies its clipping planes, but the matt shader does the
    // drawing.
    if (!item.shader)
        draw(item, flatShaderFor(item), color);
    else
        draw(item, item.shader->hasProgram() ? *item.shader : m_matt, color);
}

void Painter::paintSilhouette(const DrawItem& item)
{
    // The item's own colour and shader are passed over, so a faint item gives a full silhouette.
    // Blending lets the clear parts of an image leave the target as it was.
    setEnabled(GL_BLEND, bool(item.image));
    draw(item, flatShaderFor(item), hyUtil::Color::white);
}

// The image shader is shared and takes on the item's image here, so the draw has to follow before
// the next call.
Shader& Painter::flatShaderFor(const DrawItem& item)
{
    if (!item.image)
        return m_flat;
    m_flatImage.texture.setImageKey(item.image);
    return m_flatImage;
}

void Painter::draw(const DrawItem& item, Shader& shader, const hyUtil::Color& color)
{
    m_device.draw({*item.mesh, shader, m_camera, item.placement(), color,
                   item.shader ? &item.shader->clippingPlanes() : nullptr});
}

} // namespace zoGR
