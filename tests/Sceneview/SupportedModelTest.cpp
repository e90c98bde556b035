// A model with supports generated for it, in the build volume of each printer that ships, as a
// person sees it: selected and not.
#include "Prepare/Supports/GenerateSupports.h"
#include "PrintScene.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Support/ShippedSetups.h"

namespace zoDMG {
namespace {

using namespace zoGR::testing;

class SupportedModel : public PrintScene {
protected:
    // A mushroom lifted off the plate, with its supports' graph, and their mesh if `meshed`.
    zoDMD::Object* addMushroom(const zoDMD::PrintSetup& setup, bool meshed)
    {
        document.printer().setSetup(setup);
        const zoPRP::Model model{"mushroom", meshes::mushroom(),
                                 hyLinear::AffineMatrix().scale(2).translate(0, 0, 0.5), nullptr};
        hyUtil::Progress progress;
        zoDMD::Supports supports =
            zoPRP::generateSupports(model, setup, zoPRP::SupportKind::Tree, progress);
        if (!meshed)
            supports.mesh = nullptr;
        zoDMD::Object* object = document.addMesh(model.name, model.mesh, model.placement);
        object->find<zoDMD::VDTMeshState>()->setSupports(supports);
        history.clear();
        return object;
    }

    void lookAtModel()
    {
        hyGeom::Camera camera;
        camera.setViewport({{0, 0}, {kWidth, kHeight}});
        camera.setFrustum({false, {{-0.5, -0.375}, {0.5, 0.375}}, {1, 200}});
        camera.lookAt({9, -14, 9}, {0, 0, 2}, hyLinear::Vector::unitZ);
        document.camera().get() = camera;
    }
};

TEST_F(SupportedModel, ABareGraphIsMeshedOnTheSpotAndTheDocumentKeepsIt)
{
    zoDMD::Object* mushroom = addMushroom(setups::shipped("dlp"), false);
    int announced = 0;
    mushroom->find<zoDMD::VDTMeshState>()->sigSupportStructureModified.addCallback(
        [&] { ++announced; });
    documentDraw.draw();
    const auto& pieces =
        dynamic_cast<VDTMeshDraw&>(*documentDraw.getDraw(mushroom)).supportMeshes();
    ASSERT_FALSE(pieces.empty());
    EXPECT_GT(pieces.front()->getNumTriangles(), 0);
    EXPECT_FALSE(mushroom->find<zoDMD::VDTMeshState>()->supportMesh());
    EXPECT_EQ(announced, 0);
}

TEST_F(SupportedModel, IsShownInEachPrinterSelectedAndNot)
{
    ASSERT_TRUE(gl.isCurrent());
    for (const char* printer : {"fdm", "dlp"}) {
        SCOPED_TRACE(printer);
        zoDMD::Object* mushroom = addMushroom(setups::shipped(printer), true);
        lookAtModel();
        const auto plain = render();
        ASSERT_TRUE(plain);
        keepPicture(*plain, std::string("supported-") + printer);
        select(mushroom);
        const auto chosen = render();
        keepPicture(*chosen, std::string("supported-") + printer + "-selected");

        // The supports' blue shows in both; selection adds the glow and the selection colour.
        const auto bluish = [](Pixel p) { return p.b > p.r + 40; };
        EXPECT_GT(countPixels(*plain, bluish), 200);
        EXPECT_GT(countPixels(*chosen, bluish), countPixels(*plain, bluish) + 200);

        selection.clear();
        documentDraw.onSelectionModified({SelectionItem(mushroom)});
        document.removeObject(mushroom);
    }
}

} // namespace
} // namespace zoDMG
