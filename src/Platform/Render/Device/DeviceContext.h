// Owns everything that lives in OpenGL: buffers, textures, frame buffers and programs. Each is made
// when first used and kept while anybody else holds what it was made from, so items and meshes may
// come and go while no context is current.
#pragma once

#include "Render/Device/FrameBuffer.h"
#include "Render/Device/Program.h"
#include "Render/Items/Mesh.h"

namespace hyRen {

struct DrawCall {
    const zoGR::Mesh& mesh;
    zoGR::Shader& shader; // set up already
    const hyGeom::Camera& camera;
    hyLinear::AffineMatrix placement = {};
    hyUtil::Color color = hyUtil::Color::white;
    const zoGR::ClippingPlanes* clippingPlanes = nullptr;
};

class DeviceContext {
public:
    // The state from which every pass starts: no tests, no blending, less-or-equal depths.
    static void resetState();

    void draw(const DrawCall& call);
    FrameBuffer& frameBuffer(const FBOKey& key);

    // Bytes of geometry and images sent to the device so far.
    size_t uploadedBytes() const { return m_uploadedBytes; }
    // Compiled programs: one for each text and clipping, however many shaders have it.
    size_t programCount() const { return m_programs.size(); }

    void releaseUnused();
    // For a host whose context is about to go. Everything is made again in the next one.
    void releaseAll() { *this = {}; }

private:
    template <class Source, class Object>
    using Cache = std::map<hy::Reference<const Source>, Object>;
    // The text of both stages, and whether it clips.
    using ProgramKey = std::tuple<std::string, std::string, bool>;

    Program& program(const zoGR::Shader& shader, bool clipping);
    void setUniforms(Program& program, const DrawCall& call);
    void bindTexture(const zoGR::TextureBinding& binding);
    void drawElements(const Program& program, const DrawCall& call);
    // False, with nothing bound, when the vertices lack the array.
    bool bindArray(const zoGR::VertexArrays& vertices, const std::string& name);
    void bindIndices(const zoGR::Mesh& mesh);
    void upload(unsigned target, const void* data, size_t bytes);

    std::map<ProgramKey, Program, std::less<>> m_programs;
    Cache<zoGR::Mesh, Name> m_indexBuffers;
    Cache<zoGR::VertexArrays, std::map<std::string, Name>> m_vertexBuffers;
    Cache<hyKRCache::Shim, Name> m_textures;
    Cache<FBOKeyData, FrameBuffer> m_frameBuffers;
    size_t m_uploadedBytes = 0;
};

} // namespace hyRen
