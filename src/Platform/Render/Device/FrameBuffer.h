// An offscreen frame buffer on the device.
#pragma once

#include "Raster/Image.h"
#include "Render/Device/FBOInfo.h"
#include "Render/Device/Name.h"

namespace hyRen {

class FrameBuffer {
public:
    explicit FrameBuffer(const FBOInfo& info);

    // False when the device cannot make one of this size. It must not be used then.
    bool isComplete() const { return m_complete; }
    bool wasDrawnTo() const { return m_drawnTo; }

    // For drawing, with all of it as the viewport.
    void bind();
    // To the active texture unit. A multisampled frame buffer has no texture.
    void bindTexture() const;
    // The picture upright: its top row first.
    hy::Reference<hyImage::TypedImage<hyImage::Byte4>> readBack() const;

private:
    void attachRenderBuffer(unsigned name, unsigned format, unsigned attachment) const;
    void attachTexture() const;

    FBOInfo m_info;
    Name m_frameBuffer{Name::Kind::FrameBuffer};
    Name m_color;
    Name m_depth{Name::Kind::RenderBuffer};
    bool m_complete = false;
    bool m_drawnTo = false;
};

} // namespace hyRen
