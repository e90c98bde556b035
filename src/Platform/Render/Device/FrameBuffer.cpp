/*
 * Makes an offscreen target from a colour and an optional depth attachment, and reads its picture
 * back. Colour goes to a texture, or to a render buffer when multisampled, and the constructor
 * records whether the device accepts the result. Both the constructor and readBack() put the
 * caller's frame buffer binding back when they end.
 */
#include "Render/Device/FrameBuffer.h"

#include "Raster/Operations.h"
#include "Render/Device/SavedState.h"

#include <algorithm>

namespace hyRen {
namespace {

constexpr int kSamples = 4;

int deviceLimit(GLenum name)
{
    GLint limit = 0;
    glGetIntegerv(name, &limit);
    return limit;
}

} // namespace

FrameBuffer::FrameBuffer(const FBOInfo& info)
    : m_info(info), m_color(info.multisample ? Name::Kind::RenderBuffer : Name::Kind::Texture)
{
    // Too large a size leaves m_complete false and asks for no storage.
    if (std::max(info.width, info.height) > deviceLimit(GL_MAX_RENDERBUFFER_SIZE))
        return;

    const SavedState saved;
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    if (info.multisample)
        attachRenderBuffer(m_color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    else
        attachTexture();
    if (info.depth)
        attachRenderBuffer(m_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void FrameBuffer::attachRenderBuffer(unsigned name, unsigned format, unsigned attachment) const
{
    // Colour and depth get the same count, since attachments with differing sample counts make a
    // frame buffer incomplete. Zero gives single-sampled storage.
    const int samples = m_info.multisample ? std::min(kSamples, deviceLimit(GL_MAX_SAMPLES)) : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, m_info.width, m_info.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
}

void FrameBuffer::attachTexture() const
{
    bindTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_info.width, m_info.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and the default minifying filter would need mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
}

void FrameBuffer::bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glViewport(0, 0, m_info.width, m_info.height);
    m_drawnTo = true;
}

void FrameBuffer::bindTexture() const
{
    glBindTexture(GL_TEXTURE_2D, m_color);
}

hy::Reference<hyImage::TypedImage<hyImage::Byte4>> FrameBuffer::readBack() const
{
    const int width = m_info.width, height = m_info.height;
    const SavedState saved;
    if (m_info.multisample) {
        FrameBuffer resolved({width, height});
        resolved.bind();
        // A blit is clipped by the scissor, which could cut off part of the picture.
        glDisable(GL_SCISSOR_TEST);
        // bind() set both the read and the draw target to `resolved`, so the source has to be
        // bound after it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frameBuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // This takes the path below, as `resolved` is not multisampled.
        return resolved.readBack();
    }

    auto image = hy::make<hyImage::TypedImage<hyImage::Byte4>>(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->bytes());
    // glReadPixels delivers the bottom row first.
    hyImage::imageFlipVertical(*image);
    return image;
}

} // namespace hyRen
