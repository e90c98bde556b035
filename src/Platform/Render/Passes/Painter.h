// Draws items through one camera, within the tests that a pass has set up.
#pragma once

#include "Render/Device/DeviceContext.h"
#include "Render/Items/DrawItem.h"
#include "Render/Shaders/StockShaders.h"

namespace zoGR {

class Painter {
public:
    Painter(hyRen::DeviceContext& device, const hyGeom::Camera& camera);

    // Solid items first, then translucent ones from far to near. These hide nothing, and of a model
    // they show only the faces that are turned to the viewer.
    void paintScene(ItemList items);
    // With its alpha multiplied by `fade`.
    void paint(const DrawItem& item, float fade = 1);
    // White wherever the item covers anything.
    void paintSilhouette(const DrawItem& item);

private:
    Shader& flatShaderFor(const DrawItem& item);
    void draw(const DrawItem& item, Shader& shader, const hyUtil::Color& color);

    hyRen::DeviceContext& m_device;
    const hyGeom::Camera& m_camera;
    SolidColorShader m_flat{hyUtil::Color::white};
    UVTextureShader m_flatImage{{}};
    LambertShader m_matt{hyUtil::Color::white};
};

} // namespace zoGR
