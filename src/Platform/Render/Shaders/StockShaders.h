// The ready-made looks. All are one program with different features switched on, and all but
// LineShader multiply their colour by the item's. The lights move with the camera, and a mesh
// without normals is not lit.
#pragma once

#include "Render/Shaders/Shader.h"

namespace zoGR {

class StockShader : public Shader {
public:
    ColorUniform color{"color", hyUtil::Color::white};
    // Of back faces, in the shaders that tell them apart.
    ColorUniform secondColor{"secondColor", hyUtil::Color::white};
    Texture2DUniform texture{"image", 0};

protected:
    enum Feature : unsigned {
        Lit = 1 << 0,
        Textured = 1 << 1,
        VertexColored = 1 << 2,
        TintedBack = 1 << 3, // The second colour stands in for the first.
        PlainBack = 1 << 4,  // It stands in for the first and the texture.
        Dashed = 1 << 5,
        Multiplied = 1 << 6, // By the item's colour.
    };

    StockShader(unsigned features, const hyUtil::Color& front,
                const hyUtil::Color& back = hyUtil::Color::white, zoRES::ImageKey image = {});

    void onGenerateKey() override;
    void onSetupProgramInputs() override;

private:
    unsigned m_features;
};

struct SolidColorShader : StockShader {
    explicit SolidColorShader(const hyUtil::Color& color, float lineWidth = 1)
        : StockShader(Multiplied, color)
    {
        rasterizerState().lineWidth = lineWidth;
    }
};

// The vertex colours, if any, times its own.
struct LineShader : StockShader {
    explicit LineShader(const hyUtil::Color& color) : StockShader(VertexColored, color) {}
};

// For a line whose first texture coordinate runs from 0 to 1 along it.
struct DashedShader : StockShader {
    explicit DashedShader(const hyUtil::Color& color) : StockShader(Multiplied | Dashed, color) {}

    FloatUniform patternOffset{"patternOffset", 0}; // lengths of the line

protected:
    void onSetupProgramInputs() override;
};

struct LambertShader : StockShader {
    explicit LambertShader(const hyUtil::Color& color) : StockShader(Multiplied | Lit, color) {}
};

struct VertexColorShader : StockShader {
    VertexColorShader() : StockShader(Multiplied | Lit | VertexColored, hyUtil::Color::white) {}
};

struct OrientedColorShader : StockShader {
    OrientedColorShader(const hyUtil::Color& front, const hyUtil::Color& back)
        : StockShader(Multiplied | Lit | TintedBack, front, back)
    {}
};

struct UVTextureShader : StockShader {
    explicit UVTextureShader(zoRES::ImageKey image,
                             const hyUtil::Color& front = hyUtil::Color::white,
                             const hyUtil::Color& back = hyUtil::Color::white)
        : StockShader(Multiplied | Textured | TintedBack, front, back, std::move(image))
    {}
};

struct UVLambertShader : StockShader {
    explicit UVLambertShader(zoRES::ImageKey image)
        : StockShader(Multiplied | Lit | Textured, hyUtil::Color::white, hyUtil::Color::white,
                      std::move(image))
    {}
};

struct OrientedUVTextureShader : StockShader {
    OrientedUVTextureShader(zoRES::ImageKey image, const hyUtil::Color& front,
                            const hyUtil::Color& back)
        : StockShader(Multiplied | Lit | Textured | PlainBack, front, back, std::move(image))
    {}
};

} // namespace zoGR
