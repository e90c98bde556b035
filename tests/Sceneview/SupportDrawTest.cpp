// Supports and overhangs as the print-preparation mesh draw shows them.
#include "PrintScene.h"
#include "Scene/Attributes/BoundingBox.h"
#include "Support/CompactMeshes.h"

#include <cstdlib>

namespace zoDMG {
namespace {

using namespace zoGR::testing;

TEST_F(PrintDraws, SupportsFromThePrintStateAreDrawnWithTheirMesh)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto pillar = hy::make<hyGeom::CompactMesh>(compact::box({-0.2, -0.2, 0}, {0.2, 0.2, 1}));
    zoDMD::Object* box = addSupported(pillar);
    ASSERT_EQ(drawOf(box).supportMeshes().size(), 1u);

    // Looks the items up again on each call, so no pointer from before a draw is used after it.
    // Supports are told from the mesh by their debug string alone.
    const auto supports = [&] {
        std::vector<const zoGR::DrawItem*> found;
        for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
            if (item->debugString == "SupportMesh")
                found.push_back(item);
        }
        return found;
    };
    ASSERT_EQ(supports().size(), 1u);
    EXPECT_TRUE(dynamic_cast<const VDTDLPShader*>(supports()[0]->shader.get()));
    EXPECT_FALSE(supports()[0]->active);

    // A whole-object selection makes them glow with their mesh; the selected-face look of the
    // mesh does not carry over.
    select(box);
    // The selection reaches the draw items only with this draw; until then the supports are
    // inactive.
    documentDraw.draw();
    ASSERT_EQ(supports().size(), 1u);
    EXPECT_TRUE(supports()[0]->active);

    lookDown(4);
    // Reads a pixel just off the centre of the picture, which must differ from the background by
    // more than the tolerance of 12.
    const Pixel pillarTop = render()->at(kWidth / 2 + 3, kHeight / 2 + 3);
    EXPECT_FALSE(near(pillarTop, kBackground, kBackground, kBackground, 12));
}

TEST_F(PrintDraws, LargeSupportsAreSplitForShortIndicesAndEmptyOnesLeftOut)
{
    // Triangles with vertices of their own: 80,000 vertices in all.
    const auto many = hy::make<hyGeom::CompactMesh>();
    // Lays the triangles out in rows of 200. The index of the first new vertex is read before the
    // insert, so triangle 1 gets the indices 3, 4 and 5 and shares none with its neighbours.
    for (int i = 0; i < 80000 / 3; ++i) {
        const float x = float(i % 200) * 0.01f, y = float(i / 200) * 0.01f;
        const int first = int(many->getVertices().size());
        many->getVertices().insert(many->getVertices().end(),
                                   {{x, y, 0}, {x + 0.01f, y, 0}, {x, y + 0.01f, 0}});
        many->getTriangles().push_back({first, first + 1, first + 2});
    }
    zoDMD::Object* box = addSupported(many);
    const auto& pieces = drawOf(box).supportMeshes();
    // Short indices reach 0xFFFF, that is 65,535, so this many vertices cannot fit in one piece.
    // The sum of triangles below shows that splitting neither drops nor repeats one.
    ASSERT_GE(pieces.size(), 2u);
    int triangles = 0;
    for (const auto& piece : pieces) {
        EXPECT_LE(piece->getVertices().size(), 0xFFFFu);
        triangles += piece->getNumTriangles();
    }
    EXPECT_EQ(triangles, many->getNumTriangles());

    // A support mesh that exists but has no triangles must give no piece, just like a missing one
    // below. The reference pieces is not used from here on, since the draw's list changes.
    box->find<zoDMD::VDTMeshState>()->setSupports(
        {nullptr, nullptr, hy::make<hyGeom::CompactMesh>()});
    EXPECT_TRUE(drawOf(box).supportMeshes().empty());
    box->find<zoDMD::VDTMeshState>()->setSupports({});
    EXPECT_TRUE(drawOf(box).supportMeshes().empty());
}

// Undo, redo and an abort put back an earlier print state; what is drawn follows it.
TEST_F(PrintDraws, TheDrawnSupportsAreThoseOfThePrintStateAfterUndoRedoAndAbort)
{
    const auto pillar = hy::make<hyGeom::CompactMesh>(compact::box({-0.2, -0.2, 0}, {0.2, 0.2, 1}));
    zoDMD::Object* box = addBox({-1, -1, 1}, {1, 1, 2});
    zoDMD::VDTMeshState& state = *box->find<zoDMD::VDTMeshState>();
    // Gives the box a draw before the first step, so that every step is an update of an existing
    // draw.
    documentDraw.draw();
    // Where support items are drawn, against where the print state has supports, in the mesh's
    // own coordinates.
    const auto drawnMatchesState = [&] {
        documentDraw.draw();
        // Both ranges start out empty and stay so if there is nothing to include, which is how
        // missing supports are recognised on either side.
        hyLinear::Range3d drawn, wanted;
        for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
            if (item->debugString == "SupportMesh")
                drawn.include(item->mesh->bounds());
        }
        if (state.supportMesh()) {
            for (const hyGeom::MeshVertex& vertex : state.supportMesh()->getVertices())
                wanted.include(hyLinear::Point(vertex));
        }
        // Emptiness is compared first, because an empty range has no corners worth subtracting. If
        // both have content, the distances between their minimum and maximum corners must add up
        // to less than 1e-6.
        const bool same =
            drawn.isEmpty() == wanted.isEmpty() &&
            (drawn.isEmpty() ||
             (drawn.min - wanted.min).length() + (drawn.max - wanted.max).length() < 1e-6);
        // Carries the two findings into the failure message, so that a failed step tells which
        // side lacked supports.
        return testing::AssertionResult(same)
               << (drawn.isEmpty() ? "no supports drawn" : "supports drawn") << ", "
               << (wanted.isEmpty() ? "none" : "some") << " in the print state";
    };

    const auto add = [&] { state.setSupports({nullptr, nullptr, pillar}); };
    const auto drop = [&] { state.setSupports({}); };
    // Each step starts from the state the one before it left, so the order is fixed. In turn the
    // supports are there, gone, there, gone, there, gone and there; the abort then has to bring
    // back what was just dropped.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"added", add},
        {"undone", [&] { history.undo(); }},
        {"redone", [&] { history.redo(); }},
        {"dropped", drop},
        {"dropped and undone", [&] { history.undo(); }},
        {"dropped and redone", [&] { history.redo(); }},
        {"added again", add},
        {"dropped and aborted",
         [&] {
             history.start();
             drop();
             history.abort();
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        EXPECT_TRUE(drawnMatchesState()) << name;
    }
    // The lambda is also satisfied when both sides have nothing, so this makes sure that the abort
    // really restored the supports.
    EXPECT_TRUE(state.supportMesh());
}

TEST_F(PrintDraws, TheWireframeSettingShowsSupportsWholeInRed)
{
    // The variable belongs to the whole process. It is set before the box gets its draw and
    // removed before the next ASSERT, so an early return cannot leave it set for other tests.
    ASSERT_EQ(setenv("ZO_VELDT_WIREFRAME", "", 1), 0);
    const auto pillar = hy::make<hyGeom::CompactMesh>(compact::box({-0.2, -0.2, 0}, {0.2, 0.2, 1}));
    zoDMD::Object* box = addSupported(pillar);
    select(box);
    documentDraw.draw();
    unsetenv("ZO_VELDT_WIREFRAME");

    ASSERT_EQ(drawOf(box).supportMeshes().size(), 1u);
    // The piece is the very mesh from the print state, neither copied nor split.
    EXPECT_EQ(drawOf(box).supportMeshes()[0], pillar);
    int red = 0;
    for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
        if (item->debugString != "SupportMesh")
            continue;
        // Counts the items checked; without the count the test would pass if the loop met no
        // support item at all. The box is selected, yet its supports must stay inactive here.
        ++red;
        EXPECT_EQ(item->color, hyUtil::Color::red);
        EXPECT_FALSE(item->shader);
        EXPECT_FALSE(item->active);
        EXPECT_FALSE(item->hasTriangles());
    }
    EXPECT_EQ(red, 1);
}

TEST_F(PrintDraws, AnIsolatedOutMeshDrawsNeitherItselfNorItsSupports)
{
    zoDMD::Object* box =
        addSupported(hy::make<hyGeom::CompactMesh>(compact::box({-0.2, -0.2, 0}, {0.2, 0.2, 1})));
    // The policy is found by the class of the draw, not by object. The flag is set before the
    // draw, and the box, which nothing has isolated, must then leave no items at all.
    hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)))
        ->setIsolationMode(true);
    documentDraw.draw();
    EXPECT_TRUE(itemsOf(drawSystem, documentDraw.getDraw(box)).empty());
}

// Adds one for each item of the owner that uses the overhang shader. An item without a shader
// makes the cast give null and is not counted.
int overhangItems(const zoGR::DrawSystem& system, const void* owner)
{
    int count = 0;
    for (const zoGR::DrawItem& item : system.items())
        count += item.owner == owner && dynamic_cast<const VDTOverhangShader*>(item.shader.get());
    return count;
}

TEST_F(PrintScene, OverhangFacesShowOnlyWhileAskedForAndOnlyWhereThereAreSome)
{
    zoDMD::Object* box = addBox({-1, -1, 1}, {1, 1, 2});
    auto policy =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    // Switched on before there are any regions, so that the zero below comes from the missing
    // faces and not from the flag.
    policy->setShowOverhangs(true);

    // Regions without anything in them give no faces.
    auto regions = hy::make<zoSLC::SupportRegions>();
    box->find<zoDMD::VDTMeshState>()->setSupports({regions, nullptr, nullptr});
    documentDraw.draw();
    EXPECT_EQ(overhangItems(drawSystem, documentDraw.getDraw(box)), 0);

    zoWFT::FaceSet faces{0, 2, 4};
    // Fresh regions are handed over with setSupports, so the state sees a new object instead of a
    // silent change to the one it already has.
    regions = hy::make<zoSLC::SupportRegions>();
    regions->faceSets.push_back(hy::make<zoSLC::ConnectedFaceSet>());
    regions->faceSets.back()->initWithSwap(faces);
    box->find<zoDMD::VDTMeshState>()->setSupports({regions, nullptr, nullptr});
    documentDraw.draw();
    EXPECT_GE(overhangItems(drawSystem, documentDraw.getDraw(box)), 1);

    // Changing the flag asks for no redraw; the next draw shows it.
    policy->setShowOverhangs(false);
    EXPECT_FALSE(documentDraw.getDraw(box)->isModified());
    // The flag left the draw unmarked, so the test marks it by hand to have its items rebuilt.
    documentDraw.getDraw(box)->setModified();
    documentDraw.draw();
    EXPECT_EQ(overhangItems(drawSystem, documentDraw.getDraw(box)), 0);
}

TEST_F(PrintScene, AMeshWithoutAPrintStateIsDrawnWithoutSupportsOrOverhangs)
{
    // Asks for overhangs on purpose, so that the draw has a reason to look for the print state
    // that this object lacks.
    hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)))
        ->setShowOverhangs(true);
    // Attaches the mesh, transform and box by hand, leaving out the VDTMeshState.
    zoDMD::Object* bare = document.addObject(
        zoDMD::ObjectClass::instance<zoDMD::WFTMeshClass>(), [](zoDMD::Object& object) {
            object.attach<zoDMD::WFTMesh>("bare", meshes::cube());
            object.attach<zoDMD::Transform>();
            object.attach<zoDMD::BoundingBox>();
        });
    documentDraw.draw();
    auto* draw = dynamic_cast<VDTMeshDraw*>(documentDraw.getDraw(bare));
    ASSERT_TRUE(draw);
    EXPECT_TRUE(draw->supportMeshes().empty());
    // The mesh itself must still be drawn, so an empty result would not pass.
    int triangles = 0;
    for (const zoGR::DrawItem& item : drawSystem.items())
        triangles += item.owner == draw && item.hasTriangles();
    EXPECT_GT(triangles, 0);
    EXPECT_EQ(overhangItems(drawSystem, draw), 0);
}

} // namespace
} // namespace zoDMG
