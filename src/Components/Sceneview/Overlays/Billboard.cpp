/*
 * Places images and text at a world point so that they face the viewer at a fixed pixel size. A
 * transformer recomputes its matrix whenever the document camera changes, and the draw functions
 * attach one for their own items and detach it afterwards.
 */
#include "Sceneview/Overlays/Billboard.h"

#include "Sceneview/Overlays/ScreenSpace.h"
#include "Shapes/Mesh/Construct.h"

#include <map>

namespace zoDMG {

using namespace hyLinear;

namespace {

// One for each size, since a broken mesh may have thousands of markers.
hy::Reference<hyGeom::CompactMesh> centeredRectangle(int width, int height)
{
    // Shared by all images of one size and kept for the process, so a returned mesh must not be
    // changed.
    static std::map<std::pair<int, int>, hy::Reference<hyGeom::CompactMesh>> rectangles;
    auto& mesh = rectangles[{width, height}];
    if (!mesh) {
        mesh = hy::make<hyGeom::CompactMesh>();
        hyGeom::constructRectangle({-0.5 * width, 0.5 * width}, {-0.5 * height, 0.5 * height}, 0, 2,
                                   *mesh);
    }
    return mesh;
}

} // namespace

BillboardTransformer::BillboardTransformer(const Point& position, const Vector& offset)
    : m_position(position), m_offset(offset)
{
    // Computes the matrix once now, since the callback runs only at the next camera change.
    hyGeom::Camera& camera = documentCamera();
    onCameraChange(&camera);
    camera.addCallback(m_client, [this](hyGeom::Camera* changed) { onCameraChange(changed); });
}

void BillboardTransformer::onCameraChange(const hyGeom::Camera* camera)
{
    // The offset is added in viewport pixels and the sum carried back to the world: (0, 10) puts
    // the centre 10 pixels lower on the screen.
    const Point center =
        (m_position * camera->getWorldToViewport() + m_offset) * camera->getViewportToWorld();
    m_matrix
        .setFrame(center, camera->getRightVector(), camera->getUpVector(), -camera->getViewVector())
        .scale(getScreenSpaceScale(*camera, m_position));
}

void drawBillboard(zoGR::Draw& draw, const zoRES::ImageKey& image, const Point& position,
                   const Vector& offset)
{
    if (!zoRES::imageOf(image))
        return;
    draw.setSpace(zoGR::Space::World);
    draw.setImageKey(image);
    draw.setMesh(centeredRectangle(image->xSize(), image->ySize()));
    draw.setTransformer(hy::make<BillboardTransformer>(position, offset));
    draw.emit();
    // Reset so that items emitted later do not inherit the image or the placement.
    draw.setImageKey({});
    draw.setTransformer(nullptr);
}

void drawText(zoGR::Draw& draw, const hyString::IString& text, const Point& position,
              const zoGR::Font& font, zoGR::TextLayout layout)
{
    // The transformer works in world space, so the draw's transform is applied to the position
    // here.
    draw.setTransformer(hy::make<BillboardTransformer>(position * draw.getTransform(), Vector()));
    draw.setSpace(zoGR::Space::World);
    zoGR::drawText(draw, text, font, layout);
    draw.setTransformer(nullptr);
}

} // namespace zoDMG
