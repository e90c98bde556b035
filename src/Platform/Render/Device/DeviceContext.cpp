/*
 * Draws meshes with their shaders and keeps the device objects that this takes. A draw finds or
 * builds the program, makes it current, sends uniforms, clipping planes and rasterizer state, then
 * binds the buffers and issues the elements. Buffers and textures are filled when their cache
 * entry is new, so later draws only bind them. Apart from the programs, the caches hold references
 * to their sources, which keeps those alive until releaseUnused() finds no other holder.
 */
#include "Render/Device/DeviceContext.h"

#include "Raster/Operations.h"
#include "Render/Device/GL.h"
#include "Shapes/Camera.h"

namespace hyRen {
namespace {

constexpr float kPointSize = 5; // pixels

// By primitive.
constexpr GLenum kModes[] = {GL_POINTS, GL_LINES, GL_TRIANGLES};

// The key itself accounts for one reference, so a count of 1 means that only the cache holds the
// source. A null key has no count to ask and stays.
template <class Cache>
void eraseUnshared(Cache& cache)
{
    for (auto entry = cache.begin(); entry != cache.end();) {
        const bool unshared = entry->first && entry->first->refCount() == 1;
        entry = unshared ? cache.erase(entry) : std::next(entry);
    }
}

// Bottom row first and premultiplied, so that filtering takes no colour from clear texels.
hy::Reference<zoRES::Byte4Image> texelsOf(const zoRES::ImageKey& key)
{
    const auto image = zoRES::asByte4(zoRES::imageOf(key));
    if (!image || image->pixelCount() == 0) {
        // A missing or empty image samples as opaque white, so a shader that multiplies by it
        // keeps its own colour.
        auto white = hy::make<zoRES::Byte4Image>(1, 1);
        white->at(0, 0) = {255, 255, 255, 255};
        return white;
    }

    auto texels = hy::make<zoRES::Byte4Image>(*image);
    hyImage::imageFlipVertical(*texels);
    if (key->hasPremultAlpha())
        return texels;
    for (size_t i = 0; i < texels->pixelCount(); ++i) {
        hyImage::Byte4& texel = texels->pixels()[i];
        // Adding 127 rounds to the nearest value: 100 at alpha 130 gives 13127 / 255 = 51, where
        // plain division would give 50. Alpha 255 leaves the channel as it is.
        for (uint8_t* channel : {&texel.r, &texel.g, &texel.b})
            *channel = uint8_t((*channel * texel.a + 127) / 255);
    }
    return texels;
}

// The programs clip by gl_Position, so the planes are carried into clip space.
void setClippingPlanes(const DrawCall& call)
{
    const size_t count = call.clippingPlanes ? call.clippingPlanes->planes().size() : 0;
    // Planes left on by an earlier draw are turned off, all of them when this call has none.
    for (size_t i = count; i < zoGR::ClippingPlanes::kMaxPlanes; ++i)
        glDisable(GLenum(GL_CLIP_PLANE0 + i));

    for (size_t i = 0; i < count; ++i) {
        const hyLinear::Plane& plane = call.clippingPlanes->planes()[i];
        const double world[] = {plane.normal.x, plane.normal.y, plane.normal.z, plane.offset()};
        const hyLinear::ProjMatrix clipToWorld = call.camera.getWorldToClip().inverse();
        double equation[4] = {};
        // This goes through the matrix row by row: k = 6 adds row 1, column 2 times normal.z to
        // equation[1]. Points are row vectors, so a clip point times clipToWorld is the world
        // point, and the product gives a plane with the same sign for the same point.
        for (int k = 0; k < clipToWorld.kSize; ++k)
            equation[k / 4] += clipToWorld[k] * world[k % 4];
        glClipPlane(GLenum(GL_CLIP_PLANE0 + i), equation);
        glEnable(GLenum(GL_CLIP_PLANE0 + i));
    }
}

void setRasterizerState(const DrawCall& call)
{
    const zoGR::RasterizerState& state = call.shader.rasterizerState();
    glLineWidth(state.lineWidth);
    glPolygonMode(GL_FRONT_AND_BACK,
                  state.polygonMode == zoGR::PolygonMode::Outline ? GL_LINE : GL_FILL);
    // A mirroring placement, such as a scale of -1 along x, reverses the winding on screen.
    // Without the swap, back and front faces would trade places.
    const bool mirrored = (call.placement * call.camera.getWorldToEye()).determinant() < 0;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
}

} // namespace

void DeviceContext::resetState()
{
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_DITHER, GL_SCISSOR_TEST,
                              GL_STENCIL_TEST, GL_POLYGON_OFFSET_FILL})
        glDisable(capability);
    // The masks also apply to glClear, so one left closed by an earlier pass would keep its buffer
    // from being cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has factors of its own so that coverage builds up in the target: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClearDepth(1);
    glCullFace(GL_BACK);
    glPointSize(kPointSize);
    glActiveTexture(GL_TEXTURE0);
}

void DeviceContext::draw(const DrawCall& call)
{
    const bool clipping = call.clippingPlanes && !call.clippingPlanes->planes().empty();
    Program& compiled = program(call.shader, clipping);
    // Returning here, before onSetupUniforms(), keeps that call paired with onClearUniforms().
    if (!compiled.isLinked())
        return;

    compiled.use();
    setUniforms(compiled, call);
    setClippingPlanes(call);
    setRasterizerState(call);
    call.shader.onSetupUniforms(call.camera, *this);
    drawElements(compiled, call);
    call.shader.onClearUniforms();
}

FrameBuffer& DeviceContext::frameBuffer(const FBOKey& key)
{
    return m_frameBuffers.try_emplace(key, key->info).first->second;
}

// Programs stay, as they are keyed by text and have no holder to count.
void DeviceContext::releaseUnused()
{
    // Meshes first, since they hold their vertex arrays.
    eraseUnshared(m_indexBuffers);
    // A mesh erased just now has let go of its arrays, so arrays that only it and this cache held
    // fall from 2 references to 1 and go in the same call.
    eraseUnshared(m_vertexBuffers);
    eraseUnshared(m_textures);
    eraseUnshared(m_frameBuffers);
}

Program& DeviceContext::program(const zoGR::Shader& shader, bool clipping)
{
    // The tie only refers to the texts, and the map's transparent comparison can search with it,
    // so strings are copied only for a new program.
    const auto key = std::tie(shader.text(zoGR::ShaderStage::Vertex),
                              shader.text(zoGR::ShaderStage::Fragment), clipping);
    const auto found = m_programs.find(key);
    if (found != m_programs.end())
        return found->second;
    // A program that fails to link is kept too, so its text is not compiled again at the next
    // draw.
    return m_programs.try_emplace(key, shader, clipping).first->second;
}

void DeviceContext::setUniforms(Program& program, const DrawCall& call)
{
    const zoGR::Matrices matrices{call.placement, call.camera.getWorldToEye(),
                                  call.camera.getEyeToClip()};
    program.set(program.findUniform("colorMult"), call.color);
    for (const zoGR::Uniform* uniform : call.shader.uniforms()) {
        const int location = program.findUniform(uniform->name());
        if (location == Program::kUnused)
            continue;
        const auto send = [&](const auto& value) {
            // decltype of the parameter includes its const reference, so the type compared must
            // have it as well.
            if constexpr (std::is_same_v<decltype(value), const zoGR::TextureBinding&>) {
                bindTexture(value);
                glUniform1i(location, value.unit);
            } else {
                program.set(location, value);
            }
        };
        std::visit(send, uniform->evaluate(matrices));
    }
}

void DeviceContext::bindTexture(const zoGR::TextureBinding& binding)
{
    const auto [entry, isNew] =
        m_textures.try_emplace(binding.image.getShim(), Name::Kind::Texture);
    glActiveTexture(GLenum(GL_TEXTURE0 + binding.unit));
    glBindTexture(GL_TEXTURE_2D, entry->second);
    if (isNew) {
        const auto texels = texelsOf(binding.image);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texels->width(), texels->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels->bytes());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        m_uploadedBytes += texels->byteSize();
    }
    // FrameBuffer::bindTexture() binds to whichever unit is active, so unit 0 is put back.
    glActiveTexture(GL_TEXTURE0);
}

void DeviceContext::drawElements(const Program& program, const DrawCall& call)
{
    std::vector<GLuint> enabled;
    for (const zoGR::ShaderAttribute* attribute : call.shader.attributes()) {
        const int location = program.findAttribute(attribute->name);
        if (location == Program::kUnused)
            continue;
        if (bindArray(*call.mesh.vertices(), attribute->arrayName)) {
            // The call records the buffer that bindArray() has just bound. The null pointer is an
            // offset of zero into it, and the zero stride means tightly packed floats.
            glVertexAttribPointer(location, attribute->components, GL_FLOAT, GL_FALSE, 0, nullptr);
            glEnableVertexAttribArray(enabled.emplace_back(location));
        } else {
            glVertexAttrib4f(location, 1, 1, 1, 1);
        }
    }

    bindIndices(call.mesh);
    glDrawElements(kModes[int(call.mesh.primitive())], GLsizei(call.mesh.indices().size()),
                   GL_UNSIGNED_INT, nullptr);

    // An array left enabled would override the constant that a later draw sets at the same
    // location.
    for (GLuint location : enabled)
        glDisableVertexAttribArray(location);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool DeviceContext::bindArray(const zoGR::VertexArrays& vertices, const std::string& name)
{
    const zoGR::VertexArrays::View array = vertices.find(name);
    if (!array.data)
        return false;
    // The key holds a reference to the vertices, so their address cannot come to mean another
    // object while the entry exists.
    const auto [entry, isNew] = m_vertexBuffers[&vertices].try_emplace(name, Name::Kind::Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry->second);
    if (isNew)
        upload(GL_ARRAY_BUFFER, array.data, array.bytes);
    return true;
}

void DeviceContext::bindIndices(const zoGR::Mesh& mesh)
{
    const auto [entry, isNew] = m_indexBuffers.try_emplace(&mesh, Name::Kind::Buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry->second);
    if (isNew)
        upload(GL_ELEMENT_ARRAY_BUFFER, mesh.indices().data(),
               mesh.indices().size() * sizeof(GLuint));
}

void DeviceContext::upload(unsigned target, const void* data, size_t bytes)
{
    glBufferData(target, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    m_uploadedBytes += bytes;
}

} // namespace hyRen
