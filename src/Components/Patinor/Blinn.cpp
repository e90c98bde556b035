/*
 * Derives the diffuse, secondary and specular colours and the shading numbers from a single colour
 * and a point (u, v) on a square. updateColors does all of this, so the constructor and the two
 * setters that change its input must run it; the setters do so before emitModified, so that a
 * listener sees matching values. The texture's bump map comes from an image generator and is
 * replaced together with the texture.
 */
#include "Patinor/Blinn.h"

#include "Raster/Image.h"
#include "Resources/ExternalResource.h"
#include "Resources/Images/ProceduralImageKeyData.h"
#include "Trellis/Debug.h"

namespace zoMAT {
namespace {

// A quantity given at the six points u = 0, 0.5, 1 of the rows v = 0 and v = 1 of the colour
// square, and bilinear in each half of it.
struct Grid {
    double dull[3];
    double glossy[3];

    double at(double u, double v) const
    {
        // u = 0.5 still belongs to the lower half.
        const int left = u > 0.5 ? 1 : 0;
        // Within each half t runs from 0 to 1, and u = 0.5 falls on the middle column from either
        // side. For kSpecRolloff at u = 0.75, t is 0.5 and the result is halfway between 0.35 and
        // 0, 0.175. Values of u or v outside 0 to 1 are extrapolated.
        const double t = u > 0.5 ? 2 * u - 1 : 2 * u;
        return (1 - t) * (1 - v) * dull[left] + t * (1 - v) * dull[left + 1] +
               (1 - t) * v * glossy[left] + t * v * glossy[left + 1];
    }
};

// Gloss and reflectivity have equal columns and so depend on v alone; the other three have equal
// rows and depend on u alone.
constexpr Grid kGloss{{0, 0, 0}, {1, 1, 1}};
constexpr Grid kSpecularity{{0, 0.5, 1}, {0, 0.5, 1}};
constexpr Grid kSpecRolloff{{0.7, 0.35, 0}, {0.7, 0.35, 0}};
constexpr Grid kEccentricity{{0.75, 0.5, 0.25}, {0.75, 0.5, 0.25}};
constexpr Grid kReflectivity{{0, 0, 0}, {0.68, 0.68, 0.68}};

// Hue is mixed as a plain number, not the short way round the colour circle. updateColors only
// mixes colours of the same hue, where this makes no difference.
hyUtil::HSV blend(const hyUtil::HSV& from, const hyUtil::HSV& to, float f)
{
    return {(1 - f) * from.h + f * to.h, (1 - f) * from.s + f * to.s, (1 - f) * from.v + f * to.v};
}

// Slopes of the texture's brightness, 0.5 where it is flat. Rows and columns wrap around, as the
// texture does on the model.
class BumpMapGenerator : public zoRES::ImageGenerator0 {
protected:
    hy::Reference<hyImage::Image> onGenerate(const zoRES::ImageKeys& inputs) const override
    {
        const hy::Reference<zoRES::Byte4Image> texture = firstImage(inputs);
        if (!texture)
            return flat();
        const int w = texture->width(), h = texture->height();
        const size_t count = size_t(w) * size_t(h);

        const zoRES::ExternalResource brightnessMemory(count * sizeof(float));
        std::vector<float> brightness(count);
        const hyImage::Byte4* pixels = texture->pixels();
        // Three channels of at most 255 add up to 765, which scales the brightness to 0 to 1;
        // alpha is ignored.
        for (size_t i = 0; i < count; ++i)
            brightness[i] = (float(pixels[i].r) + float(pixels[i].g) + float(pixels[i].b)) / 765.0f;

        const zoRES::ExternalResource gradientMemory(count * 2 * sizeof(float));
        auto gradient = std::make_unique<float[]>(count * 2);
        const auto at = [&](int x, int y) { return brightness[size_t(y) * size_t(w) + size_t(x)]; };
        for (int y = 0; y < h; ++y) {
            // Adding h - 1 instead of subtracting 1 keeps the remainder from going negative: row 0
            // gets row h - 1 as its lower neighbour.
            const int up = (y + 1) % h, down = (y + h - 1) % h;
            for (int x = 0; x < w; ++x) {
                const int right = (x + 1) % w, left = (x + w - 1) % w;
                float* slope = &gradient[(size_t(y) * size_t(w) + size_t(x)) * 2];
                // Two floats per pixel, the x slope first. Brightness 0.8 on the right and 0.2 on
                // the left gives 0.5 - 0.6 * 0.5 = 0.2, and the result stays within 0 to 1.
                slope[0] = 0.5f - (at(right, y) - at(left, y)) * 0.5f;
                slope[1] = 0.5f - (at(x, up) - at(x, down)) * 0.5f;
            }
        }
        auto image = hy::make<hyImage::TypedImage<float>>();
        image->adopt(w, h, std::move(gradient));
        return image;
    }

private:
    // A texture that is missing, empty or not Byte4 gives a surface without bumps.
    static hy::Reference<hyImage::Image> flat()
    {
        auto image = hy::make<hyImage::TypedImage<float>>(1, 1);
        image->pixels()[0] = 0.5f;
        image->pixels()[1] = 0.5f;
        return image;
    }
};

} // namespace

Blinn::Blinn(bool flag) : m_flag(flag)
{
    updateColors();
}

void Blinn::computeSecondaryColor(const hyUtil::HSV& base, double u, double v,
                                  hyUtil::HSV& secondary)
{
    const double s = base.s, val = base.v;
    // At u = 0 the result is the base colour whatever v is. At u = 0.5 a value of 0.6 rises to 0.8
    // on the row v = 0, and to 1 with no saturation, which is white, on the row v = 1.
    const Grid saturation{{s, s, s}, {s, 0, s}};
    const Grid value{{val, (1 - val) * 0.5 + val, 0.75 * val}, {val, 1, 0.25 * val}};
    secondary.h = base.h;
    secondary.s = float(saturation.at(u, v));
    secondary.v = float(value.at(u, v));
}

void Blinn::updateColors()
{
    const double u = m_colorUV.x, v = m_colorUV.y;
    hyUtil::HSV base = hyUtil::RGBtoHSV(m_color);
    hyUtil::HSV secondary;
    computeSecondaryColor(base, u, v, secondary);
    m_secondaryColor = hyUtil::HSVtoRGB(secondary, m_color.a);

    // Towards the metallic side the highlight takes the surface's colour and the surface darkens.
    if (u > 0.5) {
        // The factor grows from 0 at the middle to 1 at u = 1, where the two colours have changed
        // places. The new base waits in its own variable because the second blend still needs the
        // old one. m_secondaryColor, stored above, keeps the unmixed colour.
        const float f = float(2 * u - 1);
        const hyUtil::HSV blendedBase = blend(base, secondary, f);
        secondary = blend(secondary, base, f);
        base = blendedBase;
    }
    m_diffuseColor = hyUtil::HSVtoRGB(base, m_color.a);
    m_specularColor = hyUtil::HSVtoRGB(secondary, m_color.a);

    m_gloss = kGloss.at(u, v);
    m_specularity = kSpecularity.at(u, v);
    m_specRolloff = kSpecRolloff.at(u, v);
    m_eccentricity = kEccentricity.at(u, v);
    m_reflectivity = kReflectivity.at(u, v);
}

void Blinn::setColor(const hyUtil::Color& color)
{
    m_color = color;
    updateColors();
    emitModified();
}

void Blinn::setColorUV(const hyLinear::Point2& uv)
{
    m_colorUV = uv;
    updateColors();
    emitModified();
}

void Blinn::setTextureUV(const hyLinear::Point2& uv)
{
    // None of the derived values depends on m_textureUV, so updateColors is not needed.
    m_textureUV = uv;
    emitModified();
}

void Blinn::setTexture(const zoRES::ImageKey& texture, const hyOS::Uuid& id)
{
    // The id is stored even when the key is null. clearTexture sends the notification in that
    // case, hence the early return.
    m_textureId = id;
    if (!texture) {
        clearTexture();
        return;
    }
    m_texture = texture;
    m_bumpMap = zoRES::ProceduralImageKey::create(hy::make<BumpMapGenerator>(), texture);
    emitModified();
}

void Blinn::clearTexture()
{
    m_texture = {};
    m_bumpMap = {};
    emitModified();
}

void Blinn::setReflection(const zoRES::ImageKey& reflection, const hyOS::Uuid& id)
{
    m_reflection = reflection;
    m_reflectionId = id;
}

void Blinn::clearReflection()
{
    m_reflection = {};
    emitModified();
}

bool Blinn::operator==(const Blinn& other) const
{
    const hyUtil::Color &a = m_color, &b = other.m_color;
    // The derived colours and numbers are left out, as they follow from m_color and m_colorUV.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && m_colorUV == other.m_colorUV &&
           m_textureUV == other.m_textureUV && m_textureId == other.m_textureId &&
           m_texture.compare(other.m_texture) == 0 && m_bumpMap.compare(other.m_bumpMap) == 0 &&
           m_reflection.compare(other.m_reflection) == 0 &&
           m_reflectionId == other.m_reflectionId && m_useTextureMaps == other.m_useTextureMaps;
}

void Blinn::printDebug() const
{
    using zoSupport::DebugCode;
    if (!zoSupport::Debug::isEnabled(DebugCode::Materials))
        return;
    const zoSupport::DebugPrint print("printDebug", DebugCode::Materials);
    print("material name = %s", hyString::asUTF8(name).c_str());
    print("color uv = %f %f", m_colorUV.x, m_colorUV.y);
    print("diffuse rgb = %f %f %f", m_color.r, m_color.g, m_color.b);
    print("gloss = %f", m_gloss);
    print("specularity = %f", m_specularity);
    print("rolloff = %f", m_specRolloff);
    print("eccentricity = %f", m_eccentricity);
    print("reflectivity = %f", m_reflectivity);
    print("texture uv = %f %f", m_textureUV.x, m_textureUV.y);
}

} // namespace zoMAT
