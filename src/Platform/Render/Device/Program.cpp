/*
 * Builds a program from a shader's two texts, finds its inputs and sets its uniforms. The
 * constructor compiles and attaches both stages, fixes attribute locations and links; a failed
 * link is printed and leaves isLinked() false. use() has to come before set(), because glUniform
 * calls act on the current program.
 */
#include "Render/Device/Program.h"

#include "Render/Device/GL.h"
#include "Trellis/Debug.h"

namespace hyRen {
namespace {

constexpr GLsizei kMaxLogSize = 4096;

void printLog(GLuint name, void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    // Holds at most 4095 characters and the terminator; a longer log is cut.
    GLchar log[kMaxLogSize] = "";
    getLog(name, kMaxLogSize, nullptr, log);
    zoSupport::zo_printf("Cannot build a shader: %s\n", log);
}

} // namespace

Program::Program(const zoGR::Shader& shader, bool clipping)
{
    // GLSL wants #version ahead of other code, so the header goes in front of the shader's text.
    const std::string header =
        std::string("#version 120\n") + (clipping ? "#define CLIPPING\n" : "");
    // Overlays draw a mesh's faces again with another program, and must land on the same depths.
    attach(GL_VERTEX_SHADER,
           header + "invariant gl_Position;\n" + shader.text(zoGR::ShaderStage::Vertex));
    attach(GL_FRAGMENT_SHADER, header + shader.text(zoGR::ShaderStage::Fragment));
    for (const zoGR::ShaderAttribute* attribute : shader.attributes()) {
        // Bindings take effect at the next link, so they are made before it. A negative id leaves
        // the location to the linker.
        if (attribute->id >= 0)
            glBindAttribLocation(m_name, GLuint(attribute->id), attribute->name.c_str());
    }
    glLinkProgram(m_name);

    GLint linked = GL_FALSE;
    glGetProgramiv(m_name, GL_LINK_STATUS, &linked);
    m_linked = linked;
    if (!m_linked)
        printLog(m_name, glGetProgramInfoLog);
}

void Program::attach(unsigned stage, const std::string& text) const
{
    const GLuint object = glCreateShader(stage);
    const GLchar* source = text.c_str();
    glShaderSource(object, 1, &source, nullptr);
    glCompileShader(object);

    GLint compiled = GL_FALSE;
    glGetShaderiv(object, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        printLog(object, glGetShaderInfoLog);
    // A stage that failed to compile is attached as well, and the link then fails.
    glAttachShader(m_name, object);
    glDeleteShader(object); // It lives on while it is attached.
}

void Program::use() const
{
    glUseProgram(m_name);
}

int Program::findAttribute(const std::string& name) const
{
    return glGetAttribLocation(m_name, name.c_str());
}

int Program::findUniform(const std::string& name) const
{
    return glGetUniformLocation(m_name, name.c_str());
}

void Program::set(int location, float value)
{
    glUniform1f(location, value);
}

void Program::set(int location, const hyUtil::Color& color)
{
    const auto [held, isNew] = m_colors.try_emplace(location, color);
    // try_emplace has already stored a new colour, so the comparison finds no difference and isNew
    // is what sends the first one. Later calls send only a change, since a program keeps its
    // uniforms between uses.
    if (std::exchange(held->second, color) != color || isNew)
        glUniform4f(location, color.r, color.g, color.b, color.a);
}

void Program::set(int location, const hyLinear::ProjMatrix& matrix)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, hyLinear::ProjMatrixFlt(matrix).m);
}

} // namespace hyRen
