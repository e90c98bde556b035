/*
 * Creates one OpenGL object through a table of functions indexed by kind, and deletes it through
 * the same entry.
 */
#include "Render/Device/Name.h"

#include "Render/Device/GL.h"

namespace hyRen {
namespace {

// OpenGL creates and deletes programs singly, without a count, so lambdas give those calls this
// shape.
struct Functions {
    void (*create)(GLsizei, GLuint*);
    void (*destroy)(GLsizei, const GLuint*);
};

// By kind.
constexpr Functions kFunctions[] = {
    {glGenBuffers, glDeleteBuffers},
    {glGenTextures, glDeleteTextures},
    {glGenFramebuffers, glDeleteFramebuffers},
    {glGenRenderbuffers, glDeleteRenderbuffers},
    {[](GLsizei, GLuint* name) { *name = glCreateProgram(); },
     [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }},
};

} // namespace

Name::Name(Kind kind) : m_kind(kind)
{
    kFunctions[int(m_kind)].create(1, &m_name);
}

Name::~Name()
{
    kFunctions[int(m_kind)].destroy(1, &m_name);
}

} // namespace hyRen
