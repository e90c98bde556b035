/*
 * Checks which shader a material is mapped to and which inputs that shader declares. A Blinn
 * material gets textures only for the effects that it really uses, a layered one is represented by
 * its first layer, and a material that can't be mapped gives a null shader. The inputs are
 * compared by name, so no drawing is needed.
 */
#include "Lacquell/MapMaterial.h"

#include "Lacquell/BlinnShader.h"
#include "Patinor/Layered.h"
#include "Patinor/PlanarProjection.h"
#include "Raster/Image.h"
#include "Resources/Images/UniqueImageKeyData.h"
#include "Shapes/Mesh/PointMesh.h"

#include <gtest/gtest.h>

using namespace zoMAT;

namespace {

// The names of the inputs that the shader of a material declares.
std::vector<std::string> inputsOf(const hy::Reference<const Material>& material)
{
    const hy::Reference<zoGR::Shader> shader = zoMGR::mapMaterial(material);
    if (!shader)
        return {"no shader"};
    // The inputs are read only after setUp().
    shader->setUp();
    std::vector<std::string> names;
    // Attributes come first and uniforms second, each in the order of declaration, so the
    // comparisons below check the order too.
    for (const zoGR::ShaderAttribute* attribute : shader->attributes())
        names.push_back(attribute->name);
    for (const zoGR::Uniform* uniform : shader->uniforms())
        names.push_back(uniform->name());
    return names;
}

zoRES::ImageKey someImage()
{
    return zoRES::UniqueImageKey::create(hy::make<zoRES::Byte4Image>(2, 2));
}

using Names = std::vector<std::string>;

} // namespace

TEST(MapMaterial, TheMaterialDecidesTheTextures)
{
    const auto plain = hy::make<Blinn>();
    // The first amount scales the bumps and the second the color. Without a texture they have
    // nothing to act on.
    plain->setTextureUV({1, 1});
    EXPECT_EQ(inputsOf(plain), (Names{"vertices", "normals"})) << "no texture, no maps";

    const auto textured = hy::make<Blinn>();
    textured->setTexture(someImage(), hyOS::Uuid());
    EXPECT_EQ(inputsOf(textured), (Names{"vertices", "normals"})) << "both amounts are 0";
    // An amount of 0 leaves its map out altogether, so each of these two settings yields one map.
    textured->setTextureUV({0.5, 0});
    EXPECT_EQ(inputsOf(textured), (Names{"vertices", "normals", "bumpmap"}));
    textured->setTextureUV({0, 0.5});
    EXPECT_EQ(inputsOf(textured), (Names{"vertices", "normals", "colormap"}));
    textured->setReflection(someImage(), hyOS::Uuid());
    textured->setTextureUV({1, 1});
    EXPECT_EQ(inputsOf(textured), (Names{"vertices", "normals", "bumpmap", "colormap", "refmap"}));

    const auto shader = zoMGR::mapMaterial(textured);
    // Mapping alone builds no program.
    EXPECT_FALSE(shader->hasProgram());
    shader->setUp();
    // The bump map is the first uniform, as the list above shows, and so gets texture unit 0.
    const auto* bumps = dynamic_cast<const zoGR::Texture2DUniform*>(shader->uniforms()[0]);
    ASSERT_TRUE(bumps);
    EXPECT_EQ(bumps->unit(), 0);
    EXPECT_EQ(bumps->imageKey(), textured->getBumpMap());
    EXPECT_EQ(shader->attributes()[0]->arrayName, hyGeom::PointMesh::VerticesName);
}

TEST(MapMaterial, LayersMapTheirFirstAndProjectionsNothing)
{
    const auto blinn = hy::make<Blinn>();
    const auto inner = hy::make<Layered>();
    inner->addLayer(blinn);
    const auto outer = hy::make<Layered>();
    // The mapping must go down two levels, from outer to inner to the Blinn material. The
    // projection added second has no say.
    outer->addLayer(inner);
    outer->addLayer(hy::make<PlanarProjection>());

    const auto shader = zoMGR::mapMaterial(outer);
    const auto* blinnShader = dynamic_cast<const zoMGR::BlinnShader*>(shader.get());
    ASSERT_TRUE(blinnShader);
    // The addresses are compared, since the shader must refer to the material itself and not to a
    // copy.
    EXPECT_EQ(&blinnShader->material(), blinn.get());

    EXPECT_FALSE(zoMGR::mapMaterial(hy::make<PlanarProjection>()));
    // A layered material without layers has no first one to follow, so it ends like a null
    // material.
    EXPECT_FALSE(zoMGR::mapMaterial(hy::make<Layered>()));
    EXPECT_FALSE(zoMGR::mapMaterial(nullptr));
}
