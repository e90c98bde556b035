// A Blinn surface whose shading follows from one base colour and a point (u, v) in the unit square:
// u runs from matt to metallic, v from dull to glossy. A texture brings a bump map made from its
// brightness.
#pragma once

#include "Keel/Color.h"
#include "Keel/Linear/Point.h"
#include "Keel/OS/Uuid.h"
#include "Patinor/Material.h"
#include "Resources/Images/ImageKey.h"

namespace zoMAT {

class Blinn : public Material {
public:
    explicit Blinn(bool flag = false);

    void setColor(const hyUtil::Color& color);
    void setColorUV(const hyLinear::Point2& uv);
    // u is the bump amplitude, v the share of the texture in the colour.
    void setTextureUV(const hyLinear::Point2& uv);
    // An empty key clears the texture but keeps the id.
    void setTexture(const zoRES::ImageKey& texture, const hyOS::Uuid& id);
    void clearTexture();
    // Emits nothing: a reflection image is set up together with other changes.
    void setReflection(const zoRES::ImageKey& reflection, const hyOS::Uuid& id);
    void clearReflection();

    const hyUtil::Color& getColor() const { return m_color; }
    const hyUtil::Color& getSecondaryColor() const { return m_secondaryColor; }
    const zoRES::ImageKey& getTexture() const { return m_texture; }
    const hyOS::Uuid& getTextureId() const { return m_textureId; }
    const zoRES::ImageKey& getBumpMap() const { return m_bumpMap; }
    const zoRES::ImageKey& getReflection() const { return m_reflection; }
    const hyOS::Uuid& getReflectionId() const { return m_reflectionId; }
    bool useTextureMaps() const { return m_useTextureMaps; }
    bool flag() const { return m_flag; }

    const hyUtil::Color& getDiffuseColor() const { return m_diffuseColor; }
    const hyUtil::Color& getSpecularColor() const { return m_specularColor; }
    double getGloss() const { return m_gloss; }
    double getSpecularity() const { return m_specularity; }
    double getSpecRolloff() const { return m_specRolloff; }
    double getEccentricity() const { return m_eccentricity; }
    double getReflectivity() const { return m_reflectivity; }
    double getBumpAMult() const { return m_textureUV.x; }
    double getColorMix() const { return m_textureUV.y; }

    // Equal inputs: colour, both points, texture, bump map and reflection with their ids.
    bool operator==(const Blinn& other) const;
    bool operator!=(const Blinn& other) const { return !(*this == other); }
    using Material::operator==;

    // The lighter or darker partner of a colour at the point (u, v).
    static void computeSecondaryColor(const hyUtil::HSV& base, double u, double v,
                                      hyUtil::HSV& secondary);

    // On debug channel Materials.
    void printDebug() const;

private:
    void updateColors();

    bool m_flag;
    hyUtil::Color m_color{0.5f, 0.5f, 0.5f, 1};
    hyUtil::Color m_secondaryColor{0, 0, 0, 1};
    hyLinear::Point2 m_colorUV{0.2, 0.2};
    hyLinear::Point2 m_textureUV{0, 0};
    zoRES::ImageKey m_texture;
    hyOS::Uuid m_textureId;
    bool m_useTextureMaps = true;
    zoRES::ImageKey m_bumpMap;
    zoRES::ImageKey m_reflection;
    hyOS::Uuid m_reflectionId;
    hyUtil::Color m_diffuseColor{0, 0, 0, 1};
    hyUtil::Color m_specularColor{0, 0, 0, 1};
    double m_gloss = 0;
    double m_specularity = 0;
    double m_specRolloff = 0;
    double m_eccentricity = 0;
    double m_reflectivity = 0;
};

} // namespace zoMAT
