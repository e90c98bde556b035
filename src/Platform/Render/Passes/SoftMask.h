// What the shadow and the glow are made of: a small offscreen picture that is blurred and then laid
// over the frame. Its red channel is blurred; its green channel stays sharp.
#pragma once

#include "Render/Device/DeviceContext.h"
#include "Shapes/Camera.h"

namespace zoGR {

// A fragment stage that reads `varying vec3 position`, the vertex in eye space, `varying vec2 uv`,
// and whatever texture is bound to unit 0.
class EffectShader : public Shader {
public:
    explicit EffectShader(const char* fragmentText);

protected:
    void onGenerateKey() override;
    void onSetupProgramInputs() override;

private:
    const char* m_fragmentText;
};

class SoftMask {
public:
    SoftMask();

    // Drops the picture if the size is another.
    void resize(int width, int height);
    // False at first, and when the device has lost it.
    bool hasPicture(hyRen::DeviceContext& device) const;

    // Makes it the target of drawing, all black.
    void begin(hyRen::DeviceContext& device);
    // Spreads it by four pixels each way.
    void blur(hyRen::DeviceContext& device);

    // Draws the square from -1 to 1 in x and y, with the picture as its texture.
    void show(hyRen::DeviceContext& device, Shader& shader, const hyUtil::Color& color,
              const hyGeom::Camera& camera, const hyLinear::AffineMatrix& placement) const;
    // The same over the whole viewport.
    void show(hyRen::DeviceContext& device, Shader& shader, const hyUtil::Color& color) const;

private:
    hyRen::FBOKey m_picture, m_scratch;
    hy::Reference<const Mesh> m_square;
    EffectShader m_blur;
    hyGeom::Camera m_flatView;
};

} // namespace zoGR
