// The inputs of a shader's program, each known to the program by its name.
#pragma once

#include "Keel/Color.h"
#include "Keel/Linear/ProjMatrix.h"
#include "Resources/Images/ImageKey.h"

#include <string>
#include <variant>

namespace zoGR {

// From an item's own coordinates to the screen.
struct Matrices {
    hyLinear::AffineMatrix model;
    hyLinear::AffineMatrix view;
    hyLinear::ProjMatrix projection;
};

struct TextureBinding {
    zoRES::ImageKey image; // Without an image the texture is white.
    int unit = 0;
};

class Uniform {
public:
    using Value = std::variant<float, hyUtil::Color, hyLinear::ProjMatrix, TextureBinding>;

    explicit Uniform(std::string name) : m_name(std::move(name)) {}
    virtual ~Uniform() = default;

    const std::string& name() const { return m_name; }
    virtual Value evaluate(const Matrices& matrices) const = 0;

private:
    std::string m_name;
};

template <class T>
class ValueUniform : public Uniform {
public:
    ValueUniform(std::string name, const T& value) : Uniform(std::move(name)), m_value(value) {}

    const T& get() const { return m_value; }
    void set(const T& value) { m_value = value; }
    Value evaluate(const Matrices&) const override { return m_value; }

private:
    T m_value;
};

using FloatUniform = ValueUniform<float>;
using ColorUniform = ValueUniform<hyUtil::Color>;

// Texture coordinate (0, 0) is the image's bottom left corner. Texels are premultiplied by alpha.
class Texture2DUniform : public Uniform {
public:
    Texture2DUniform(std::string name, int unit) : Uniform(std::move(name)), m_binding{{}, unit} {}

    const zoRES::ImageKey& imageKey() const { return m_binding.image; }
    void setImageKey(zoRES::ImageKey image) { m_binding.image = std::move(image); }
    int unit() const { return m_binding.unit; }
    Value evaluate(const Matrices&) const override { return m_binding; }

private:
    TextureBinding m_binding;
};

// Each matrix is a mat4, which GLSL multiplies with a vector on its right.

struct MVPUniform : Uniform {
    MVPUniform() : Uniform("ModelViewProjMatrix") {}
    Value evaluate(const Matrices& m) const override { return m.model * m.view * m.projection; }
};

struct MVUniform : Uniform {
    MVUniform() : Uniform("ModelViewMatrix") {}
    Value evaluate(const Matrices& m) const override { return m.model * m.view; }
};

struct MVNormalUniform : Uniform {
    MVNormalUniform() : Uniform("ModelViewNormalMatrix") {}
    Value evaluate(const Matrices& m) const override
    {
        return (m.model * m.view).normalMatrix().setTranslation({});
    }
};

struct ViewInvMatrixUniform : Uniform {
    ViewInvMatrixUniform() : Uniform("ViewInvMatrix") {}
    Value evaluate(const Matrices& m) const override { return m.view.inverse(); }
};

// Feeds a program's attribute from one of the arrays that hyGeom::PointMesh names. Where a mesh
// lacks the array, every component is 1.
struct ShaderAttribute {
    std::string name;
    std::string arrayName;
    int components = 3;
    int id = -1; // Its location in the program; -1 leaves the choice to the linker.
};

} // namespace zoGR
