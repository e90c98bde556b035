// OpenGL 2.1 with frame buffer objects. For this library's source files only.
#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
