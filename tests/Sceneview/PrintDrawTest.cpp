// The mesh draws and their policies: how they follow the document, the policy stack and edits.
#include "PrintScene.h"
#include "Render/Shaders/StockShaders.h"
#include "Scene/Attributes/BoundingBox.h"
#include "Support/ShippedSetups.h"

namespace zoDMG {
namespace {

using namespace zoGR::testing;

// Runs outside the fixture, with no document draw published. Each setter must keep its value and
// cope with having nothing to mark as modified, and a plane that is added and then cleared must
// leave the list empty.
TEST(VDTMeshDrawPolicy, WithoutADocumentDrawTheSettersOnlyStore)
{
    VDTMeshDrawPolicy policy;
    policy.setWireframeMode(true);
    policy.addClippingPlane({});
    policy.clearClippingPlanes();
    policy.modified();
    EXPECT_TRUE(policy.wireframeMode());
    EXPECT_TRUE(policy.clippingPlanes().empty());

    // And a new document without a document draw leaves the policies alone.
    zoSupport::Broadcaster broadcaster;
    // Published before veldtInitialize() runs, so that the broadcaster can be found from there.
    // The message that follows then arrives while there is still no document draw to act on.
    const zoSupport::Published<zoSupport::Broadcaster> published(broadcaster);
    veldtInitialize();
    EXPECT_NO_THROW(broadcaster.broadcast(zoDMD::NewDocumentMsg()));
}

// The stack ends up with the first policy, the pushed one and a fresh one on top. The fresh one
// differs from the pushed policy and has wireframe off. One pop must still leave a policy, since a
// new document adds to the stack and does not empty it.
TEST_F(PrintScene, ANewDocumentStartsWithAFreshPolicyOverThoseBelow)
{
    const auto pushed = hy::make<VDTMeshDrawPolicy>();
    documentDraw.pushDrawPolicy(typeid(VDTMeshDraw), pushed);
    pushed->setWireframeMode(true);
    broadcaster.broadcast(zoDMD::NewDocumentMsg());
    const auto top =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    ASSERT_TRUE(top);
    EXPECT_NE(top, pushed);
    EXPECT_FALSE(top->wireframeMode());
    documentDraw.popDrawPolicy(typeid(VDTMeshDraw));
    EXPECT_TRUE(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
}

// Cases in which meshes are drawn by WFTMeshDraw in place of the standard mesh draw, so that its
// own policy settings (parts, edges) and its face overlay can be tested.
class EditableMeshes : public PrintScene {
protected:
    EditableMeshes()
    {
        // The base constructor has already broadcast RegisterObjectDrawMsg, so this comes after
        // the standard registrations and replaces the one for meshes. It must also come before a
        // case adds its first mesh.
        documentDraw.setDrawFactory(typeid(zoDMD::WFTMeshClass),
                                    &makeDrawOf<WFTMeshDraw, zoDMD::WFTMesh>);
    }

    // Null if the policy on top is of another class. The cases dereference the result directly, so
    // they count on a WFTMeshDrawPolicy being there.
    hy::Reference<WFTMeshDrawPolicy> policy()
    {
        return hy::dynamicCast<WFTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(WFTMeshDraw)));
    }

    // Finds the object's items by their owner, which is its draw, and leaves out lines. The
    // pointers lead into the draw system's own items, so use them before a later draw() replaces
    // those.
    std::vector<const zoGR::DrawItem*> trianglesOf(zoDMD::Object* object)
    {
        std::vector<const zoGR::DrawItem*> found;
        for (const zoGR::DrawItem& item : drawSystem.items()) {
            if (item.owner == documentDraw.getDraw(object) && item.hasTriangles())
                found.push_back(&item);
        }
        return found;
    }
};

// Each part drawn takes the next hue, and the count runs on from one mesh to the next. The last
// part of the first box and the first part of the second are therefore neighbours, 50 degrees
// apart.
TEST_F(EditableMeshes, PartColoursStepOnByFiftyDegreesAtEveryCall)
{
    policy()->setShowParts(true);
    zoDMD::Object* first = addBox({-3, -1, 0}, {-1, 1, 2});
    zoDMD::Object* second = addBox({1, -1, 0}, {3, 1, 2});
    ASSERT_TRUE(dynamic_cast<WFTMeshDraw*>(documentDraw.getDraw(first)));
    documentDraw.draw();
    // Gives -1 for an item without a LambertShader. If neither item had one, the step below would
    // come out as 0 and the check would fail.
    const auto hueOf = [](const zoGR::DrawItem* item) {
        const auto* look = dynamic_cast<const zoGR::LambertShader*>(item->shader.get());
        return look ? hyUtil::RGBtoHSL(look->color.get()).h : -1.0f;
    };
    const auto a = trianglesOf(first), b = trianglesOf(second);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // Adding 360 before the fmod keeps the step positive where the hue wraps round: from 330 to 20
    // it is 20 - 330 + 360 = 50.
    const float step = std::fmod(hueOf(b.front()) - hueOf(a.back()) + 360.0f, 360.0f);
    EXPECT_NEAR(step, 50, 0.5);
    EXPECT_FALSE(a.front()->active);
}

// The box is selected on purpose: neither the shader's colour nor the item's may change with it.
TEST_F(EditableMeshes, TheEdgeViewShowsEveryPartInOneColourWhateverItsState)
{
    policy()->setShowEdges(true);
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 2});
    select(box);
    documentDraw.draw();
    for (const zoGR::DrawItem* item : trianglesOf(box)) {
        const auto* look = dynamic_cast<const zoGR::OrientedColorShader*>(item->shader.get());
        ASSERT_TRUE(look);
        EXPECT_EQ(look->color.get(), (hyUtil::Color{1.0f, 0.67f, 0.67f, 1.0f}));
        EXPECT_EQ(item->color, (hyUtil::Color{0.9f, 0.9f, 0.0f, 1.0f}));
    }
    int lines = 0;
    for (const zoGR::DrawItem& item : drawSystem.items())
        lines += item.owner == documentDraw.getDraw(box) && !item.hasTriangles();
    EXPECT_GE(lines, 1);
}

TEST_F(EditableMeshes, SelectedFacesAreDrawnAgainInTheirOwnColour)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    const zoDMD::WFTMesh* mesh = box->find<zoDMD::WFTMesh>();
    // The two triangles of the top face.
    auto faces = hy::make<zoWFT::Selection>();
    // A face belongs to the top if all its corners lie above 0.99. The box is 1 high, so a side
    // triangle has a corner at 0 and drops out.
    for (zoWFT::FaceID face : mesh->getMesh()->triangles()) {
        const auto& corners = mesh->getMesh()->getFaceVertices(face);
        const auto& positions = mesh->getMesh()->getPosition3f();
        bool top = true;
        for (zoWFT::VertexID corner : corners)
            top = top && positions[corner].z > 0.99f;
        if (top)
            faces->faces().push_back(face);
    }
    ASSERT_EQ(faces->faces().size(), 2u);
    // Faces alone: the mesh itself is not selected.
    selection.insert(SelectionItem(mesh->selectionAsSubObject(faces)));
    documentDraw.onSelectionModified({SelectionItem(box)});

    const auto picture = render();
    keepPicture(*picture, "selected-faces");
    // The oriented look, lit from above, in (0.9, 0.9, 0).
    const Pixel top = picture->at(kWidth / 2 + kOffGrid, kHeight / 2 + kOffGrid);
    // Red and green alike with hardly any blue is (0.9, 0.9, 0) at whatever brightness. The lower
    // bound on red shows that the face is lit.
    EXPECT_GT(top.r, 150);
    EXPECT_NEAR(top.r, top.g, 3);
    EXPECT_LT(top.b, 20);
    // The parts stay in the plain look; only the overlay is active.
    int active = 0, plain = 0;
    for (const zoGR::DrawItem* item : trianglesOf(box))
        (item->active ? active : plain)++;
    EXPECT_GE(active, 1);
    EXPECT_GE(plain, 1);

    // With the faces deselected, their overlay goes too.
    selection.clear();
    documentDraw.onSelectionModified({SelectionItem(box)});
    documentDraw.draw();
    for (const zoGR::DrawItem* item : trianglesOf(box))
        EXPECT_FALSE(item->active);
}

// Items stay in the store between draws, filed under the draw that emitted them. Removing them by
// hand makes a skipped draw visible: if they are still missing after draw(), nothing was emitted
// again.
TEST_F(PrintScene, ASecondDrawEmitsNothingUntilSomethingChanges)
{
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    documentDraw.draw();
    ObjectDraw* draw = documentDraw.getDraw(box);
    ASSERT_FALSE(itemsOf(drawSystem, draw).empty());
    // Taken away behind the draw's back, they stay away while nothing changes.
    drawSystem.store().removeSource(draw);
    documentDraw.draw();
    EXPECT_TRUE(itemsOf(drawSystem, draw).empty());
    select(box);
    documentDraw.draw();
    EXPECT_FALSE(itemsOf(drawSystem, draw).empty());
}

TEST_F(PrintScene, AnEditedMeshIsDrawnFromItsNewGeometryAndAnUndoBringsTheOldBack)
{
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    // Draws first, then joins the bounds of the box's triangle items, so each call measures what
    // the mesh draw emits for the geometry of that moment.
    const auto drawnBounds = [&] {
        documentDraw.draw();
        hyLinear::Range3d bounds;
        for (const zoGR::DrawItem& item : drawSystem.items()) {
            if (item.owner == documentDraw.getDraw(box) && item.hasTriangles())
                bounds.include(item.bounds());
        }
        return bounds;
    };
    EXPECT_NEAR(drawnBounds().max.z, 1, 1e-6);
    box->find<zoDMD::WFTMesh>()->setMesh(meshes::box({-1, -1, 0}, {1, 1, 3}));
    EXPECT_NEAR(drawnBounds().max.z, 3, 1e-6);
    // addBox() cleared the history, so this one undo takes back setMesh() and the top returns from
    // 3 to 1.
    history.undo();
    EXPECT_NEAR(drawnBounds().max.z, 1, 1e-6);
}

TEST_F(PrintScene, TheMeshesTakeTheLookOfThePrinterAlsoWhenUndoBringsItBack)
{
    document.printer().setSetup(setups::shipped("fdm"));
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    // True if the box has triangles and all of them use the filament shader. One item in another
    // look is enough to make it false, and so is a box with no triangles drawn.
    const auto filamentLook = [&] {
        documentDraw.draw();
        int filament = 0, other = 0;
        for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
            if (item->hasTriangles())
                ++(dynamic_cast<const VDTFDMShader*>(item->shader.get()) ? filament : other);
        }
        return filament > 0 && other == 0;
    };
    EXPECT_TRUE(filamentLook());
    document.printer().setSetup(setups::shipped("dlp"));
    EXPECT_FALSE(filamentLook());
    history.undo();
    EXPECT_TRUE(filamentLook());
    history.redo();
    EXPECT_FALSE(filamentLook());
}

} // namespace
} // namespace zoDMG
