// Puts back, when it dies, the OpenGL state that this library changes.
#pragma once

#include "Render/Device/GL.h"

namespace hyRen {

class SavedState {
public:
    SavedState()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_frameBuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_program);
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_LINE_BIT |
                     GL_POINT_BIT | GL_POLYGON_BIT | GL_SCISSOR_BIT | GL_VIEWPORT_BIT);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    ~SavedState()
    {
        // First, since the attributes name this frame buffer's draw buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_frameBuffer));
        glPopAttrib();
        glUseProgram(GLuint(m_program));
    }

private:
    GLint m_frameBuffer = 0;
    GLint m_program = 0;
};

} // namespace hyRen
