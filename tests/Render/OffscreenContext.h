// An OpenGL compatibility context of its own, current on the calling thread while it lives, on the
// X server that the test was given. Rendering goes to frame buffer objects; the tiny surface is
// only there to make the context current.
#pragma once

#include <EGL/egl.h>
#include <gtest/gtest.h>

namespace zoGR::testing {

class OffscreenContext {
public:
    OffscreenContext()
    {
        m_display = display();
        if (m_display == EGL_NO_DISPLAY)
            return;
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config;
        EGLint count = 0;
        if (!eglChooseConfig(m_display, configAttributes, &config, 1, &count) || count == 0)
            return;
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttributes);
        eglBindAPI(EGL_OPENGL_API);
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, nullptr);
        m_current = m_surface != EGL_NO_SURFACE && m_context != EGL_NO_CONTEXT &&
                    eglMakeCurrent(m_display, m_surface, m_surface, m_context);
    }
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    ~OffscreenContext()
    {
        if (m_display == EGL_NO_DISPLAY)
            return;
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_context != EGL_NO_CONTEXT)
            eglDestroyContext(m_display, m_context);
        if (m_surface != EGL_NO_SURFACE)
            eglDestroySurface(m_display, m_surface);
    }

    bool isCurrent() const { return m_current; }

private:
    // One for the process, never terminated: the driver that it loads stays, and with it what the
    // driver keeps for itself, which a leak check would otherwise find in an unloaded module.
    static EGLDisplay display()
    {
        static const EGLDisplay display = [] {
            EGLDisplay opened = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            return opened != EGL_NO_DISPLAY && eglInitialize(opened, nullptr, nullptr)
                       ? opened
                       : EGL_NO_DISPLAY;
        }();
        return display;
    }

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
    bool m_current = false;
};

} // namespace zoGR::testing
