// Images and text that face the viewer and keep their size in pixels.
#pragma once

#include "Render/Items/Text.h"
#include "Shapes/Camera.h"

namespace zoDMG {

// Follows the document camera: x to the right, y up, z to the viewer, and one unit to a pixel.
class BillboardTransformer : public zoGR::Transformer {
public:
    // The offset is in the viewport's axes, where y runs down.
    BillboardTransformer(const hyLinear::Point& position, const hyLinear::Vector& offset);

    hyLinear::AffineMatrix evaluate() const override { return m_matrix; }

private:
    void onCameraChange(const hyGeom::Camera* camera);

    hyLinear::Point m_position;
    hyLinear::Vector m_offset;
    hyLinear::AffineMatrix m_matrix;
    hyRTB::SignalClient m_client;
};

// Centres the image on a world position plus an offset in pixels. Without an image, does nothing.
void drawBillboard(zoGR::Draw& draw, const zoRES::ImageKey& image, const hyLinear::Point& position,
                   const hyLinear::Vector& offset);

// The position is carried by the draw's transform.
void drawText(zoGR::Draw& draw, const hyString::IString& text, const hyLinear::Point& position,
              const zoGR::Font& font, zoGR::TextLayout layout);

} // namespace zoDMG
