#include "Prepare/Failure.h"
#include "Prepare/Jobs/Layers.h"
#include "Prepare/Supports/GenerateSupports.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/SLCGenerateSupportMesh.h"
#include "Support/DocumentFixture.h"
#include "Support/ShippedSetups.h"
#include "Support/Slicings.h"

#include <gmock/gmock.h>

using namespace zoPRP;
using namespace hyLinear;

namespace {

struct SupportsTest : testing::Test {
    Model supported(Model model, const zoDMD::PrintSetup& setup, SupportKind kind)
    {
        model.supports = generateSupports(model, setup, kind, progress).mesh;
        return model;
    }

    hyUtil::Progress progress;
};

Model lifted(meshes::MeshRef mesh, double height)
{
    return {"part", mesh, AffineMatrix().translate(0, 0, height), nullptr};
}

std::vector<Range2d> islandsOf(const zoSLC::PathNode* slice)
{
    std::vector<Range2d> boxes;
    forEachContour(slice, [&](const zoSLC::Path& path) {
        Range2d box;
        for (const auto& point : path.points())
            box.include(Point2(point));
        if (meshes::areaOf(path) > 0)
            boxes.push_back(box);
    });
    return boxes;
}

// Those that have nothing under their bounding box in the layer below.
int countFloatingIslands(const Model& model, double layerHeight)
{
    const auto slicing = sliceLayers({model}, layerHeight, layerHeight);
    int count = 0;
    for (int i = 1; i < slicing->numSlices(); ++i) {
        const std::vector<Range2d> below = islandsOf(slicing->getSlice(i - 1));
        for (const Range2d& island : islandsOf(slicing->getSlice(i))) {
            count += std::none_of(below.begin(), below.end(),
                                  [&](const Range2d& other) { return other.intersects(island); });
        }
    }
    return count;
}

} // namespace

TEST_F(SupportsTest, WithTheShippedSettingsNothingStartsInMidAir)
{
    const auto bodies =
        meshes::joined({meshes::mushroom(), meshes::moved(meshes::sphere(0.5), 2.5, 0, 2),
                        meshes::moved(meshes::cone(0, 0.3, 1), 0, 2.5, 1),
                        meshes::box({-0.4, -0.4, 3}, {0.4, 0.4, 3.2})});
    const AffineMatrix tilt = AffineMatrix().rotateX(1).scale(0.5);
    for (const auto& [printer, lift] : {std::pair{"fdm", 0.0}, {"dlp", 0.5}}) {
        const zoDMD::PrintSetup setup = setups::shipped(printer);
        const auto layerHeight = setup.profile["layer_height"].get<double>();
        Model model = lifted(meshes::transformed(bodies, tilt.inverse()), lift);
        model.placement = tilt * model.placement;
        EXPECT_GE(countFloatingIslands(model, layerHeight), 3);
        for (SupportKind kind : {SupportKind::Tree, SupportKind::Posts}) {
            EXPECT_EQ(countFloatingIslands(supported(model, setup, kind), layerHeight), 0)
                << printer << ' ' << int(kind);
        }
    }
}

TEST_F(SupportsTest, TrunksKeepToTheBed)
{
    const zoDMD::PrintSetup setup = setups::shipped("dlp");
    const Model wide = lifted(meshes::moved(meshes::sphere(3.4), 0, 0, 3.4), 0.5);
    EXPECT_TRUE(setup.holds(supported(wide, setup, SupportKind::Tree).bounds()));
}

TEST_F(SupportsTest, AModelNeedsNoneOrGetsSomeOrFails)
{
    const zoDMD::PrintSetup setup = setups::shipped("dlp");
    for (SupportKind kind : {SupportKind::Tree, SupportKind::Posts}) {
        const auto none = generateSupports(lifted(meshes::cube(), 0), setup, kind, progress);
        EXPECT_TRUE(none.regions && none.graph && !none.mesh);
    }

    // Off the plate by a few layers: tips stand on the plate by themselves.
    for (SupportKind kind : {SupportKind::Tree, SupportKind::Posts}) {
        const auto low = generateSupports(lifted(meshes::cube(), 0.02), setup, kind, progress);
        EXPECT_TRUE(low.mesh);
        EXPECT_EQ(low.unsupportedCount, 0);
        EXPECT_GT(low.pointCount, 0);
    }
    EXPECT_THROW(supportKindNamed("scaffold"), Failure);
    progress.cancel();
    EXPECT_THROW(supported(lifted(meshes::cube(), 1), setup, SupportKind::Tree), Cancelled);
}

TEST_F(SupportsTest, ADocumentMeshesABareGraphAsItWasFirstMeshed)
{
    const zoDMD::PrintSetup setup = setups::shipped("dlp");
    const Model model = lifted(meshes::mushroom(), 0.5);
    const zoDMD::Supports supports = generateSupports(model, setup, SupportKind::Tree, progress);

    DocumentFixture fixture;
    zoDMD::Object& object = *fixture.document.addMesh(model.name, model.mesh, model.placement);
    zoDMA::SLCGenerateSupportMesh action(object.find<zoDMD::WFTMesh>(), progress);
    EXPECT_FALSE(action.generateFromGraph());
    object.find<zoDMD::VDTMeshState>()->setSupports({nullptr, supports.graph, nullptr});
    EXPECT_FALSE(action.generateFromGraph()) << "the profile is empty";
    fixture.document.printer().setSetup(setup);
    EXPECT_TRUE(action.generateFromGraph()->getVertices() == supports.mesh->getVertices());
}
