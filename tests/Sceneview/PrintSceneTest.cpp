// The print-preparation scene as a person sees it: meshes in each printer's build volume, rendered
// offscreen through the standard worlds and passes, and read back pixel by pixel.
#include "PrintScene.h"

#include "Shapes/Mesh/Construct.h"
#include "Support/CompactMeshes.h"

namespace zoDMG {
namespace {

using namespace zoGR::testing;
using hyLinear::AffineMatrix;

// The view is 4 cm high, so a centimetre takes 60 pixels and the top of the box covers 120 by 120
// pixels around the centre.
TEST_F(PrintScene, AFilamentMeshFaceSquareToTheCameraHasItsFacetedColour)
{
    ASSERT_TRUE(gl.isCurrent());
    addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    const auto picture = render();
    ASSERT_TRUE(picture);
    keepPicture(*picture, "fdm-top");
    const Pixel centre = picture->at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(centre, 159, 159, 155))
        << int(centre.r) << " " << int(centre.g) << " " << int(centre.b);
}

// Takes the same view before and after the selection. The first picture is the reference for the
// glow, which is judged by how much brighter a pixel beside the box has become.
TEST_F(PrintScene, ASelectedMeshTakesTheSelectionColourAndGlows)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    const auto plain = render();
    select(box);
    const auto chosen = render();
    keepPicture(*chosen, "fdm-top-selected");

    // (0.4, 0.78, 1.0) lit at 0.658 of itself.
    EXPECT_TRUE(near(chosen->at(kWidth / 2, kHeight / 2), 67, 130, 168, 4));
    // The glow lights up pixels just outside the square, 60 pixels from its centre.
    const Pixel outside = plain->at(kWidth / 2 + 63, kHeight / 2);
    const Pixel glowing = chosen->at(kWidth / 2 + 63, kHeight / 2);
    EXPECT_GT(glowing.r + glowing.g + glowing.b, outside.r + outside.g + outside.b + 30);
}

TEST_F(PrintScene, TheMeshUnderThePointerGlowsInItsOwnColour)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    const auto plain = render();
    // One move of the pointer: the hit test updates the candidates, then the document draw is told
    // to look at the box again. The box is named also when the pointer has left it, so that its
    // glow goes out.
    const auto hover = [&](double x, double y) {
        hitTester.hitTest({x, y}, DocumentHitTester::EventType::Hover);
        documentDraw.onSelectionModified({SelectionItem(box)});
        return render();
    };
    const auto brightness = [](Pixel p) { return p.r + p.g + p.b; };
    // Just outside the square, 60 pixels from its centre.
    const int outside = brightness(plain->at(kWidth / 2 + 63, kHeight / 2));

    const auto over = hover(kWidth / 2, kHeight / 2);
    keepPicture(*over, "fdm-top-hovered");
    ASSERT_EQ(candidates.items().size(), 1u);
    // In contrast to a selected mesh, the face keeps its plain colour and only the surroundings
    // brighten.
    EXPECT_TRUE(near(over->at(kWidth / 2, kHeight / 2), 159, 159, 155));
    EXPECT_GT(brightness(over->at(kWidth / 2 + 63, kHeight / 2)), outside + 30);

    // The box covers columns 100 to 220 and rows 60 to 180, so (5, 5) is well clear of it.
    const auto away = hover(5, 5);
    EXPECT_TRUE(candidates.empty());
    EXPECT_NEAR(brightness(away->at(kWidth / 2 + 63, kHeight / 2)), outside, 3);
}

TEST_F(PrintScene, AMeshOutsideTheBuildVolumeFades)
{
    ASSERT_TRUE(gl.isCurrent());
    // The plate is 20 by 10: this box reaches beyond it along y.
    zoDMD::Object* box = addBox({-1, 4, 0}, {1, 6, 1});
    lookDown(4);
    hyGeom::Camera camera = document.camera().get();
    // Moves the view to y = 5, the middle of the box and the edge of the plate. The viewport and
    // frustum set by lookDown() stay as they are.
    camera.lookAt({0, 5, 50}, {0, 5, 0}, hyLinear::Vector::unitY);
    document.camera().get() = camera;
    const Pixel centre = render()->at(kWidth / 2 + kOffGrid, kHeight / 2 + kOffGrid);
    // The faded face must differ clearly from the full colour, yet still be there.
    EXPECT_FALSE(near(centre, 159, 159, 155, 10));
    EXPECT_GT(centre.r, 40);
    // Collects the distinct alphas of the box's own looks. Comparing with a set of one value asks
    // that at least one such item exists and that all of them share that alpha.
    const auto alphas = [&] {
        std::set<float> found;
        for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
            if (dynamic_cast<const VDTShader*>(item->shader.get()))
                found.insert(item->color.a);
        }
        return found;
    };
    EXPECT_EQ(alphas(), std::set<float>{0.4f});

    // Isolated, it is shown in full.
    registry.setKey("zo.VeldtIsolatedMeshesCount", zoRFL::Value::of(&database, 1.0));
    registry.setKey("zo.VeldtIsolatedMesh.1",
                    zoRFL::Value::of(&database, box->find<zoDMD::WFTMesh>()));
    hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)))
        ->setIsolationMode(true);
    documentDraw.draw();
    EXPECT_EQ(alphas(), std::set<float>{1.0f});
}

TEST_F(PrintScene, WithoutAPrinterAMeshHasTheFilamentLookAndNeverFades)
{
    // A DLP printer, so that the filament look found below cannot have come from it. The box also
    // reaches beyond the plate, where a mesh would otherwise fade.
    usePrinter("DLP", 20, 10, 15);
    zoDMD::Object* box = addBox({-1, 4, 0}, {1, 6, 1});
    documentDraw.draw();
    ObjectDraw* draw = documentDraw.getDraw(box);
    // Drawn while no document is published, so that there is no printer to ask.
    zoSupport::ci().remove<zoDMD::Document>(&document);
    zoGR::DrawContext context(drawSystem, drawSystem.allocateID());
    // The box has just been drawn, so it must be marked as modified again before its draw would
    // emit anything new.
    draw->setModified();
    draw->draw(context, {}, {}, documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    // Put back at once, as the rest of the fixture works with a published document.
    zoSupport::ci().add<zoDMD::Document>(&document);
    int looks = 0;
    for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
        if (!dynamic_cast<const VDTShader*>(item->shader.get()))
            continue;
        ++looks;
        // With no printer to ask, the draw falls back on the filament look at full alpha.
        EXPECT_TRUE(dynamic_cast<const VDTFDMShader*>(item->shader.get()));
        EXPECT_EQ(item->color.a, 1.0f);
    }
    EXPECT_GT(looks, 0);
}

TEST_F(PrintScene, ClippingPlanesCutTheMeshesTheyAreMeantFor)
{
    ASSERT_TRUE(gl.isCurrent());
    // Two equal boxes side by side. Only the left one gets selected, so the right one shows what a
    // plane meant for the selection leaves alone.
    zoDMD::Object* left = addBox({-1.5, -0.5, 0}, {-0.5, 0.5, 1});
    addBox({0.5, -0.5, 0}, {1.5, 0.5, 1});
    lookDown(4);
    auto policy =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    ASSERT_TRUE(policy);
    // Keeps y <= 0 of the selected mesh alone.
    policy->addSelectionClippingPlane({{0, 0, 0}, hyLinear::Normal(0, -1, 0)});
    select(left);
    const auto picture = render();
    keepPicture(*picture, "clipped-selected");
    const auto pixel = [&](double x, double y) {
        // A centimetre takes 240 / 4 = 60 pixels, so (-1.1, -0.3) is column 94 and row 138.
        return picture->at(int(kWidth / 2 + x * kHeight / 4), int(kHeight / 2 - y * kHeight / 4));
    };
    const auto selectedColour = [](Pixel p) { return near(p, 67, 130, 168, 6); };
    const auto plainColour = [](Pixel p) { return near(p, 159, 159, 155, 6); };
    // Four probes, one on each side of the plane for each box. The selected box loses its upper
    // half, while the other keeps both halves in the plain colour.
    EXPECT_TRUE(selectedColour(pixel(-1.1, -0.3)));
    EXPECT_FALSE(selectedColour(pixel(-1.1, 0.3)));
    EXPECT_TRUE(plainColour(pixel(1.1, -0.3)));
    EXPECT_TRUE(plainColour(pixel(1.1, 0.3)));

    policy->clearClippingPlanes();
    // Clearing the planes must mark the mesh by itself, or the cut would stay in the picture.
    EXPECT_TRUE(documentDraw.getDraw(left)->isModified());
}

TEST_F(PrintScene, TheGroundShadowLiesUnderWhatIsDrawnAndNotUnderWhatAPlaneCutsAway)
{
    ASSERT_TRUE(gl.isCurrent());
    // Above the plate, seen from low down in front, so that the ground under it shows.
    addBox({-1, -1, 1}, {1, 1, 2});
    hyGeom::Camera camera;
    camera.setViewport({{0, 0}, {kWidth, kHeight}});
    camera.setFrustum({false, {{-0.5, -0.375}, {0.5, 0.375}}, {1, 200}});
    camera.lookAt({0, -8, 3.5}, {0, 0, 0.7}, hyLinear::Vector::unitZ);
    document.camera().get() = camera;
    // The mean brightness around the pixel of a point of the ground, over the lines of the grid.
    const auto ground = [&](const hyImage::TypedImage<hyImage::Byte4>& picture, double x) {
        hyLinear::Point2 pixel;
        // Projects the point of the ground through the same camera as the render, so the probes
        // follow if the view is changed. The result is the mean of r + g + b over 49 pixels, at
        // most 765.
        EXPECT_TRUE(camera.project({x, 0, 0}, pixel));
        int sum = 0;
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                const Pixel p = picture.at(int(pixel.x) + dx, int(pixel.y) + dy);
                sum += p.r + p.g + p.b;
            }
        }
        return sum / 49;
    };

    const auto whole = render();
    keepPicture(*whole, "shadow-whole");
    // Ground well to the side of the box, which ends at x = 1. It sets the measure for the rest: a
    // shadow must be darker than three quarters of it.
    const int open = ground(*whole, 3.5);
    EXPECT_LT(ground(*whole, -0.6), open * 3 / 4);
    EXPECT_LT(ground(*whole, 0.6), open * 3 / 4);

    // The half beyond a plane is gone, and so is its shadow.
    auto policy =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    // The normal points along -x, so the half with x <= 0 stays. The shadow at -0.6 must remain,
    // and the ground at 0.6 must come back to within a tenth of the open ground.
    policy->addClippingPlane({{0, 0, 0}, hyLinear::Normal(-1, 0, 0)});
    const auto half = render();
    keepPicture(*half, "shadow-half");
    EXPECT_LT(ground(*half, -0.6), open * 3 / 4);
    EXPECT_NEAR(ground(*half, 0.6), open, open / 10);
}

TEST_F(PrintScene, IsolationDrawsOnlyTheListedMeshes)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    // Draws the box once, so that the mark checked after setIsolationMode() can only come from
    // that call.
    render();
    auto policy =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    policy->setIsolationMode(true);
    EXPECT_TRUE(documentDraw.getDraw(box)->isModified());
    // Nothing set counts as none listed.
    const Pixel centre = render()->at(kWidth / 2 + kOffGrid, kHeight / 2 + kOffGrid);
    // The box lies over this pixel, so seeing the clear colour means that it was not drawn. The
    // pixel is taken between the grid lines, which would show there instead.
    EXPECT_TRUE(near(centre, kBackground, kBackground, kBackground));

    registry.setKey("zo.VeldtIsolatedMeshesCount", zoRFL::Value::of(&database, 1.0));
    registry.setKey("zo.VeldtIsolatedMesh.1",
                    zoRFL::Value::of(&database, box->find<zoDMD::WFTMesh>()));
    // The mode is already on, and a new registry key does not mark the meshes. The policy has to
    // be reported as modified for the list to be read again.
    documentDraw.setDrawPolicyModified(typeid(VDTMeshDraw));
    EXPECT_FALSE(near(render()->at(kWidth / 2 + kOffGrid, kHeight / 2 + kOffGrid), kBackground,
                      kBackground, kBackground));

    // Isolated, it shows its outlines without wireframe mode.
    int outlines = 0;
    for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
        outlines += item->shader &&
                    item->shader->rasterizerState().polygonMode == zoGR::PolygonMode::Outline;
    }
    EXPECT_GE(outlines, 1);
}

TEST_F(PrintScene, AChangeOfPrinterRedrawsEveryMeshInItsLook)
{
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    // The distinct shader classes on the box's triangles. A set of exactly one name shows that no
    // item has kept the look of the former printer.
    const auto looks = [&] {
        documentDraw.draw();
        std::set<std::string> names;
        for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
            if (item->hasTriangles() && item->shader)
                names.insert(typeid(*item->shader).name());
        }
        return names;
    };
    EXPECT_EQ(looks(), std::set<std::string>{typeid(VDTFDMShader).name()});
    usePrinter("DLP", 20, 10, 15);
    // Checked before looks() draws: the change of printer itself has to mark the mesh.
    EXPECT_TRUE(documentDraw.getDraw(box)->isModified());
    EXPECT_EQ(looks(), std::set<std::string>{typeid(VDTDLPShader).name()});
}

TEST_F(PrintScene, ADrawWithoutItsPolicyClassUsesADefaultOne)
{
    ASSERT_TRUE(gl.isCurrent());
    addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    // Puts a policy of another class where the mesh draw looks for its own. The draw must not fail
    // on the cast but go on with default settings, which give the plain colour.
    documentDraw.setDrawPolicy(typeid(VDTMeshDraw), hy::make<WFTMeshDrawPolicy>());
    EXPECT_TRUE(near(render()->at(kWidth / 2, kHeight / 2), 159, 159, 155));
    documentDraw.popDrawPolicy(typeid(VDTMeshDraw));
    // Marks everything as modified, so that the meshes really are drawn again with what the pop
    // has left on the stack.
    documentDraw.setModified();
    EXPECT_NO_THROW(render());
}

TEST_F(PrintScene, EachPrinterShowsItsBuildVolumeAndItsModels)
{
    ASSERT_TRUE(gl.isCurrent());
    for (const char* technology : {"FDM", "DLP"}) {
        SCOPED_TRACE(technology);
        // Each round switches the printer in the same document and then adds meshes of its own,
        // which are removed at the end so that the next printer starts with an empty plate.
        usePrinter(technology, 20, 10, 15);
        zoDMD::Object* box =
            document.addMesh("torus", meshes::torus(2.5, 1), AffineMatrix().translate(-3, 0, 1));
        history.clear();
        zoDMD::Object* tall = addBox({4, -1, 0}, {6, 1, 17}); // through the ceiling
        lookAtPrinter();
        const auto plain = render();
        ASSERT_TRUE(plain);
        keepPicture(*plain, std::string("printer-") + technology);
        select(box);
        const auto chosen = render();
        keepPicture(*chosen, std::string("printer-") + technology + "-selected");
        selection.clear();
        documentDraw.onSelectionModified({SelectionItem(box)});
        // At least a twentieth of the picture, more than 3840 pixels, must differ from the clear
        // colour.
        EXPECT_GT(countPixels(*plain, differsFrom(kBackground, kBackground, kBackground)),
                  kWidth * kHeight / 20);
        // Counts bluish pixels. The selection colour seen from above is about (67, 130, 168),
        // where blue leads red by 101. The count is compared with the plain picture because the
        // scene may have such pixels of its own.
        EXPECT_GT(countPixels(*chosen, [&](Pixel p) { return p.b > p.r + 60; }),
                  countPixels(*plain, [&](Pixel p) { return p.b > p.r + 60; }) + 200);
        document.removeObject(box);
        document.removeObject(tall);
    }
}

// One frame for each way a size can fail: zero, a fraction that truncates to zero, negative, not a
// number, too large for an int, and missing altogether.
std::vector<hy::Reference<zoPLST::Dictionary>> unusableFrames()
{
    return {frameOf(0, 100),  frameOf(100, 0.5), frameOf(-3, 10),
            frameOf(NAN, 10), frameOf(1e12, 10), hy::make<zoPLST::Dictionary>()};
}

// Counts the frames that it prepares and finishes.
class CountingSurface : public SurfaceDraw {
public:
    using SurfaceDraw::SurfaceDraw;
    // Goes up once before and once after a frame, so a frame that is drawn in full adds 2.
    int hooks = 0;

protected:
    // A plain database and an empty graph are enough here, since the case looks at whether the
    // hooks run and not at the picture.
    hy::Reference<zoGR::Database> onSetupDatabase() override
    {
        return hy::make<zoGR::Database>(drawSystem());
    }
    void onSetupGraph(State) override {}
    void onPreRenderFrame(const Frame&) override { ++hooks; }
    void onPostRenderFrame(const Frame&) override { ++hooks; }
};

TEST_F(PrintScene, AFrameOfNoUsableSizeIsNeitherPreparedNorDrawn)
{
    ASSERT_TRUE(gl.isCurrent());
    auto counting = hy::make<CountingSurface>(drawSystem, drawSystem.createRenderTarget("Counted"));
    counting->initialize();
    for (const auto& frame : unusableFrames())
        EXPECT_FALSE(counting->renderFrame(frame));
    // Still 0 after all the bad sizes: a frame is turned down before the first hook runs, so
    // nothing that the hook prepares is left behind.
    EXPECT_EQ(counting->hooks, 0);
    EXPECT_TRUE(counting->renderFrame(frameOf(20, 10)));
    EXPECT_EQ(counting->hooks, 2);
}

TEST_F(PrintScene, OffscreenFramesTakeTheirSizeAndLeaveTheViewAlone)
{
    ASSERT_TRUE(gl.isCurrent());
    addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    documentDraw.draw();
    hyGeom::Camera view;
    view.lookAt({1, 2, 3}, {0, 0, 0}, hyLinear::Vector::unitZ);
    // Gives the view a camera unlike that of the document. If an offscreen frame failed to restore
    // it, the eye location would differ below.
    surface->updateCamera(view);

    for (const auto& frame : unusableFrames())
        EXPECT_FALSE(surface->renderFrame(frame));

    const auto picture = surface->renderFrame(frameOf(200.9, 100));
    ASSERT_TRUE(picture);
    // The fraction is cut off, not rounded: 200.9 becomes 200.
    EXPECT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->height(), 100);
    EXPECT_EQ(surface->viewCameraNode()->getCamera().getEyeLocation(), view.getEyeLocation());
    EXPECT_FALSE(surface->renderTargetNode().getFBO());

    // Beyond what the device can make.
    EXPECT_FALSE(surface->renderFrame(frameOf(1e6, 1e6)));
    // A million pixels each way passes as a number and fails only when the target is made. By then
    // the frame has begun, so the camera and the framebuffer must be restored on this path too.
    EXPECT_EQ(surface->viewCameraNode()->getCamera().getEyeLocation(), view.getEyeLocation());
    EXPECT_FALSE(surface->renderTargetNode().getFBO());

    auto flipped = frameOf(200, 100);
    flipped->insert("upsideDown", hy::make<zoPLST::Bool>(true));
    const auto upsideDown = surface->renderFrame(flipped);
    const auto upright = surface->renderFrame(frameOf(200, 100));
    // Row y of the flipped picture is row 99 - y of the upright one, so 0 pairs with 99 and 30
    // with 69.
    EXPECT_TRUE(upsideDown->at(10, 0) == upright->at(10, 99));
    EXPECT_TRUE(upsideDown->at(100, 30) == upright->at(100, 69));
}

TEST_F(PrintScene, LeavingTheInitialRenderStateDoesNothing)
{
    const size_t nodes = drawSystem.getGraph().nodes().size();
    surface->leaveRenderState();
    // The initial state is the bottom of the stack and cannot be left, so the count stays at 1.
    EXPECT_EQ(surface->renderStateCount(), 1u);
    surface->enterRenderState(hy::make<zoPLST::Dictionary>());
    EXPECT_EQ(surface->renderStateCount(), 2u);
    surface->leaveRenderState();
    surface->leaveRenderState();
    EXPECT_EQ(surface->renderStateCount(), 1u);
    // Each set-up replaces the graph of the one before.
    EXPECT_EQ(drawSystem.getGraph().nodes().size(), nodes);
}

TEST_F(PrintScene, TheWorldsSortItemsByWhatTheyAre)
{
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    select(box);
    documentDraw.draw();
    // Whether a world holds at least one triangle item of the box. Lines are ignored, as they go
    // to a world of their own.
    const auto holdsBox = [&](const char* world) {
        for (const zoGR::DrawItem* item : surface->world(world)->items()) {
            if (item->owner == documentDraw.getDraw(box) && item->hasTriangles())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(holdsBox("SceneTriW"));
    EXPECT_TRUE(holdsBox("SceneW"));
    // Being selected adds a world and takes none away: the box is still in the two scene worlds
    // checked above.
    EXPECT_TRUE(holdsBox("SelectedW"));
    EXPECT_FALSE(holdsBox("XRayW"));
    EXPECT_FALSE(holdsBox("SSPW"));

    hyGeom::BoundingBox bounds;
    surface->getCameraControlsBBox(bounds);
    ASSERT_TRUE(bounds.isValid());
    // The printer's items do not count.
    EXPECT_NEAR(bounds.max.x, 1, 1e-6);
    EXPECT_NEAR(bounds.min.z, 0, 1e-6);
}

} // namespace
} // namespace zoDMG

namespace zoDMG {
namespace {

class MeshDrawScripts : public PrintScene {
protected:
    // Exposes what the scripts use. The base classes DrawPolicy and ObjectDraw come before the wft
    // and veldt classes that build on them, so keep this order.
    LuaHost lua{[](zoRFL::Database* database) {
        initializeReflection();
        zoDMD::initializeReflection(database);
        zoRFL::ExposeClass<zoGR::DrawPolicy>{database};
        zoRFL::ExposeClass<ObjectDraw>{database};
        wftInitializeReflection();
        veldtInitializeReflection();
    }};
};

TEST_F(MeshDrawScripts, InstallAPolicyAndEditTheSelectionOfAMesh)
{
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    documentDraw.draw();
    lua.set("mesh", box->find<zoDMD::WFTMesh>());
    lua.set("faces", hy::make<zoWFT::Selection>());
    // The script reads the isolation mode through pcall because it has a setter but no readable
    // property: an error and nil both pass. The selector hands over its choice when it is
    // destroyed, so the script drops its reference and collects garbage before it looks at the
    // selection set.
    lua.run(R"(
        local documentDraw = zoDMG.getDocumentDraw()
        assert(zoDMG.getSelectionSet().empty())
        local policy = zoDMG.VDTMeshDrawPolicy.new()
        policy.highlightMode = true
        assert(policy.highlightMode and not policy.wireframeMode)
        policy.setIsolationMode(true)
        assert(not pcall(function() return policy.isolationMode end) or
               policy.isolationMode == nil)
        policy.addSelectionClippingPlane({point = {0, 0, 0.5}, normal = {0, 0, -1}})
        policy.showEdges = true
        documentDraw.setDrawPolicy(zoDMG.VDTMeshDraw, policy)

        local selector = zoDMG.WFTMeshSelector.new()
        selector.addObject(mesh)
        selector.addSelection(mesh, faces)
        local _, message = pcall(selector.addObject, nil)
        assert(message:find("Expected parameter of type: object"), message)
        selector = nil
        collectgarbage()
        assert(not zoDMG.getSelectionSet().empty()))");

    const auto policy =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    ASSERT_TRUE(policy);
    EXPECT_TRUE(policy->highlightMode() && policy->isolationMode() && policy->showEdges());
    // The plane given in Lua as a table arrives as one entry, marked for the selection alone
    // because it came through addSelectionClippingPlane().
    ASSERT_EQ(policy->clippingPlanes().size(), 1u);
    EXPECT_TRUE(policy->clippingPlanes().front().selectionOnly);
    // One item for the mesh as a whole and one for the faces chosen on it.
    EXPECT_EQ(selection.items().size(), 2u);
}

} // namespace
} // namespace zoDMG

namespace zoDMG {
namespace {

// Changes nothing about the position. What counts for the case below is that an item has a
// transformer at all.
struct Facing : zoGR::Transformer {
    hyLinear::AffineMatrix evaluate() const override { return {}; }
};

TEST_F(PrintScene, EachWorldTakesTheItemsOfItsKind)
{
    zoGR::DrawContext context(drawSystem, drawSystem.allocateID());
    const auto cube = hy::make<hyGeom::CompactMesh>(compact::unitCube());
    auto lines = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructBoxEdgeLineStrips({{0, 0, 0}, {1, 1, 1}}, *lines);

    // Each case starts from the same cube and changes one property, or two where they compete. An
    // active item that has a transformer goes to SSPW alone and not to the world of the selection
    // as well.
    const struct {
        const char* name;
        std::function<void(zoGR::Draw&)> set;
        std::set<std::string> worlds;
    } cases[] = {
        {"plain triangles", [](zoGR::Draw&) {}, {"SceneTriW", "SceneW"}},
        {"lines", [&](zoGR::Draw& draw) { draw.setMesh(lines); }, {"SceneLinesW", "SceneW"}},
        {"active",
         [](zoGR::Draw& draw) { draw.setActive(true); },
         {"SceneTriW", "SceneW", "SelectedW"}},
        {"on a plane",
         [](zoGR::Draw& draw) { draw.setDepthInteraction(zoGR::DepthInteraction::XRay); },
         {"XRayW"}},
        {"facing the viewer, active",
         [](zoGR::Draw& draw) {
             draw.setTransformer(hy::make<Facing>());
             draw.setActive(true);
         },
         {"SSPW"}},
        {"in screen space", [](zoGR::Draw& draw) { draw.setSpace(zoGR::Space::Screen); }, {"SSW"}},
    };
    for (const auto& [name, set, expected] : cases) {
        // Its address identifies the items of this round; the value is not used.
        char owner = 0;
        {
            zoGR::Draw draw(context, &owner);
            draw.setMesh(cube);
            set(draw);
            draw.emit();
        }
        std::set<std::string> found;
        for (const char* world :
             {"SSPW", "SceneTriW", "SceneLinesW", "SceneW", "SelectedW", "XRayW", "SSW"}) {
            for (const zoGR::DrawItem* item : surface->world(world)->items())
                if (item->owner == &owner)
                    found.insert(world);
        }
        // Compares whole sets, so an item that turns up in one world too many fails just like one
        // that is missing.
        EXPECT_EQ(found, expected) << name;
        // The items must go before the owner does, since the next round may place its own variable
        // at the same address and would then find these items too.
        drawSystem.store().removeSource(&owner);
    }

    // Lines alone frame nothing.
    char owner = 0;
    zoGR::Draw draw(context, &owner);
    draw.setMesh(lines);
    draw.emit();
    hyGeom::BoundingBox bounds;
    surface->getCameraControlsBBox(bounds);
    EXPECT_FALSE(bounds.isValid());
}

TEST_F(PrintScene, ASurfaceLetsGoOfTheActiveDatabaseOnlyIfItIsItsOwn)
{
    zoGR::Database* active = drawSystem.getActiveDatabase();
    ASSERT_EQ(active, surface->getDatabase().get());
    {
        auto other = hy::make<DefaultDocumentSurfaceDraw>(drawSystem,
                                                          drawSystem.createRenderTarget("Other"));
        other->initialize();
        // Setting up the second surface made its database the active one. Switching back first
        // means that the surface goes away while the active database is not its own, and must then
        // leave it alone.
        drawSystem.setActiveDatabase(active);
    }
    EXPECT_EQ(drawSystem.getActiveDatabase(), active);
    // Now the active database does belong to the surface that is released, so it must be cleared
    // and not left pointing at something destroyed.
    surface = nullptr;
    EXPECT_EQ(drawSystem.getActiveDatabase(), nullptr);
}

} // namespace
} // namespace zoDMG
