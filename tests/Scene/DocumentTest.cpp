/*
 * Exercises the scene document together with its undo history and its file format. Most tests
 * reduce the document to a string with describe and compare such strings before and after undoing,
 * saving or opening. One test plays hundreds of random edits against a plain list of these
 * strings. Others cover the saved mark, the history's memory limit, bounds and walls, failed saves
 * and opens, and supports. saveDocument and openDocument return an error that is false on success,
 * hence the many ASSERT_FALSE calls.
 */
#include "Scene/Attributes/BoundingBox.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/DocumentFile.h"
#include "Slicer/Supports/TreeSettings.h"
#include "Support/DocumentFixture.h"
#include "Support/Meshes.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <random>

using namespace zoDMD;
using hyLinear::AffineMatrix;

namespace {

struct DocumentTest : testing::Test, DocumentFixture {
    // Replaces the whole transform: the position is absolute, and any earlier rotation or scale is
    // lost.
    static void move(Object* object, double x, double y, double z)
    {
        object->find<Transform>()->setObjToWorld(AffineMatrix().translate(x, y, z));
    }

    // Everything that the history and the file have to keep.
    std::string describe() const
    {
        std::ostringstream text;
        text << document.printer().setup().profile.dump()
             << document.printer().printerType().dump();
        for (const Object* object : document.meshes()) {
            const WFTMesh& mesh = *object->find<WFTMesh>();
            // The support mesh is told apart by its address, not its contents, so undo has to
            // bring back the same object. A support mesh that is made again on opening can have
            // another address, so only documents without supports compare reliably after a reopen.
            text << '\n'
                 << mesh.name() << ' ' << mesh.visible() << ' ' << mesh.getMesh()->maxTriangleID()
                 << ' ' << object->find<VDTMeshState>()->supportMesh().get();
            // Hexadecimal output shows every bit of a double, so even a rounding difference in a
            // transform is noticed.
            for (double element : objToWorld(*object).m)
                text << ' ' << std::hexfloat << element;
        }
        return text.str();
    }

    // Makes one random change. The caller counts it as one step, so each case has to alter
    // something; `step` supplies a fresh name, position, shape or setting for that.
    void changeSomething(int step, std::mt19937& random)
    {
        const auto objects = document.meshes();
        Object* object = objects.empty() ? nullptr : objects[random() % objects.size()];
        // An empty document leaves only case 0, which needs no object.
        switch (object ? random() % 8 : 0) {
        case 0:
            document.addMesh("mesh " + std::to_string(step), meshes::cube());
            break;
        case 1:
            return document.removeObject(object);
        case 2:
            return move(object, step + 1, 0, 0);
        case 3:
            // The last argument starts at 3 and grows with the step, so each cylinder differs from
            // those before.
            return object->find<WFTMesh>()->setMesh(meshes::cylinder(1, 1, 3 + step));
        case 4:
            document.duplicateMesh(*object);
            break;
        case 5:
            return object->find<WFTMesh>()->setVisible(!object->find<WFTMesh>()->visible());
        case 6:
            // A new empty mesh has an address of its own, which is all that describe looks at.
            return object->find<VDTMeshState>()->setSupports(
                {nullptr, nullptr, hy::make<hyGeom::CompactMesh>()});
        default:
            PrintSetup setup = document.printer().setup();
            setup.profile.set("step", step);
            document.printer().setSetup(setup);
        }
    }

    TemporaryDirectory directory;
};

} // namespace

TEST_F(DocumentTest, UndoAndRedoAgreeWithAListOfCopies)
{
    // A fixed seed makes a failure repeat at the same step.
    std::mt19937 random(7);
    // The model of the history: states[current] is what the document should look like, and the
    // entries behind it are what redo can reach.
    std::vector<std::string> states{describe()};
    size_t current = 0;
    for (int step = 0; step < 400; ++step) {
        const int action = random() % 10;
        if (action < 4) {
            changeSomething(step, random);
            // A new change discards what could be redone. With current at 2 among five states, the
            // list is cut to indices 0 to 2 and the new state becomes index 3.
            states.resize(++current);
            states.push_back(describe());
        } else if (action < 5) {
            // Never committed, so both changes are taken back when it goes out of scope. Neither
            // the current state nor the steps open to redo may be affected, and the checks below
            // cover both.
            const zoDMA::Transaction abandoned(history);
            changeSomething(step, random);
            changeSomething(step + 1000, random);
        } else if (action < 8) {
            history.undo();
            // Undo at the very beginning does nothing, and the comparison then subtracts 0. Redo
            // at the end is handled alike.
            current -= current > 0;
        } else {
            history.redo();
            current += current + 1 < states.size();
        }
        ASSERT_EQ(describe(), states[current]) << "step " << step;
        ASSERT_EQ(history.canRedo(), current + 1 < states.size());
    }
}

TEST_F(DocumentTest, TheHistoryKnowsTheSavedStepAndKeepsWithinItsLimit)
{
    Object* object = document.addMesh("cube", meshes::cube());
    history.markSaved();
    // The cube already stands at the origin, so this sets the value it has.
    move(object, 0, 0, 0);
    EXPECT_FALSE(history.isModified()) << "nothing has changed";
    move(object, 1, 0, 0);
    EXPECT_TRUE(history.isModified());
    history.undo();
    EXPECT_FALSE(history.isModified());
    // Goes back past the saved step and removes the cube. Adding another mesh gives the same
    // number of steps again, so counting steps would not be enough to recognise the saved state.
    history.undo();
    document.addMesh("other", meshes::cube());
    EXPECT_TRUE(history.isModified()) << "as many steps, but not the saved ones";

    const auto large = meshes::sphere(1, 100);
    object = document.addMesh("large", large);
    history.setMemoryLimit(10000);
    document.removeObject(object);
    // The test holds one reference itself. Any further one comes from the history, which keeps the
    // removed mesh although it is over the limit.
    EXPECT_GT(large->refCount(), 1) << "the last step can always be undone";
    // One more step makes the removal an older one that may be dropped, and the mesh goes with it.
    document.addMesh("last", meshes::cube());
    EXPECT_EQ(large->refCount(), 1);
}

TEST_F(DocumentTest, BoundsAreTightAndAWallShowsWhileAMeshReachesThroughIt)
{
    Object* ball =
        document.addMesh("ball", meshes::sphere(1), AffineMatrix().translate(0, 0, 2).rotateZ(0.7));
    // A box taken from the turned corners of the ball's own box would measure 2 * (cos 0.7 + sin
    // 0.7), about 2.82. Only bounds computed from the mesh itself give 2.
    EXPECT_NEAR(ball->find<BoundingBox>()->getWorldSpace().size().x, 2, 0.01);

    int announcements = 0;
    const VDTPrinter& printer = document.printer();
    printer.owner()->sigModified.addCallback([&](const Modification&) { ++announcements; });
    // Centres for a ball of radius 1, one for each wall and in the order of walls(). At x = 9.5
    // the ball reaches to 10.5, at z = 0.5 down to -0.5.
    const hyLinear::Point outside[] = {{0, -4.5, 2}, {9.5, 0, 2},  {0, 4.5, 2},
                                       {-9.5, 0, 2}, {0, 0, 14.5}, {0, 0, 0.5}};
    for (size_t side = 0; side < 6; ++side) {
        move(ball, outside[side].x, outside[side].y, outside[side].z);
        EXPECT_FALSE(printer.meshFitsInBuildVolume(*ball));
        for (size_t wall = 0; wall < 6; ++wall)
            EXPECT_EQ(printer.walls()[wall].shown, wall == side) << side << ' ' << wall;
        // Back to the starting place, so each round begins with a ball that fits and no earlier
        // wall can stay shown unnoticed.
        history.undo();
        EXPECT_TRUE(printer.meshFitsInBuildVolume(*ball));
    }
    // Six sides, with one announcement for the move out and one for the undo.
    EXPECT_EQ(announcements, 12);
}

TEST_F(DocumentTest, WhatIsSavedReadsBack)
{
    const auto torus = meshes::torus();
    // A name outside ASCII, and a rotation with a scale, whose matrix elements must survive the
    // file exactly.
    document.addMesh("tórus", torus, AffineMatrix().rotateX(0.1).scale(3));
    document.addMesh("hidden", meshes::cube())->find<WFTMesh>()->setVisible(false);
    const std::string saved = describe();
    ASSERT_FALSE(saveDocument(document, directory / "a.3ld"));
    EXPECT_FALSE(history.isModified());

    // Another printer and an extra mesh, so that opening has to replace everything and not merely
    // add to it.
    usePrinter("DLP", 1, 1, 1);
    document.addMesh("unsaved", meshes::cube());
    ASSERT_FALSE(openDocument(document, directory / "a.3ld"));
    EXPECT_EQ(describe(), saved);
    EXPECT_FALSE(history.canUndo() || history.isModified());
    const auto& mesh = document.meshes()[0]->find<WFTMesh>()->getMesh();
    // The description holds only the highest triangle number, so positions and triangles are
    // compared separately.
    EXPECT_EQ(mesh->getPosition3f(), torus->getPosition3f());
    EXPECT_EQ(mesh->triangleArray(), torus->triangleArray());
}

TEST_F(DocumentTest, ADocumentWithoutAPrinterReadsBack)
{
    document.printer().setSetup({});
    document.addMesh("cube", meshes::cube());
    const std::string saved = describe();
    ASSERT_FALSE(saveDocument(document, directory / "a.3ld"));

    // A printer is chosen before opening, so its absence from the file has to clear it again.
    usePrinter("DLP", 1, 1, 1);
    const hyUtil::Error error = openDocument(document, directory / "a.3ld");
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(describe(), saved);
    EXPECT_TRUE(document.printer().setup().printerType.isNull());
}

// A disk that fills up, here by a limit on the size of files.
TEST_F(DocumentTest, ASaveThatRunsOutOfRoomLeavesTheEarlierFile)
{
    document.addMesh("small", meshes::cube());
    ASSERT_FALSE(saveDocument(document, directory / "a.3ld"));
    const std::string earlier = directory.read("a.3ld");
    document.addMesh("large", meshes::sphere(1, 100));

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unlimited = limit;
    // Enough for the small document again, but not for one with the large sphere.
    limit.rlim_cur = earlier.size() + 1000;
    // Exceeding the limit raises SIGXFSZ, which would end the process by default. When it is
    // ignored, the write fails with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    const hyUtil::Error error = saveDocument(document, directory / "a.3ld");
    // The limit applies to the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, previous);

    EXPECT_THAT(error.message(), testing::HasSubstr("a.3ld"));
    EXPECT_TRUE(history.isModified());
    EXPECT_EQ(directory.read("a.3ld"), earlier);
    // The folder may hold only the earlier file, with no partly written one next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1)
        << "nothing is left beside it";
}

TEST_F(DocumentTest, AFailureNamesTheFileAndLeavesTheDocumentAlone)
{
    document.addMesh("stored", meshes::torus());
    ASSERT_FALSE(saveDocument(document, directory / "good.3ld"));
    document.addMesh("unsaved", meshes::cube());
    const std::string before = describe();

    const std::string good = directory.read("good.3ld");
    std::string flipped = good;
    flipped[good.size() / 2] ^= 1;
    // An empty file, one that lacks its last byte, and one with a single changed bit in the
    // middle.
    for (const std::string& bytes : {std::string(), good.substr(0, good.size() - 1), flipped}) {
        EXPECT_THAT(openDocument(document, directory.write("bad.3ld", bytes)).message(),
                    testing::HasSubstr("bad.3ld"));
    }
    EXPECT_THAT(saveDocument(document, directory / "missing/a.3ld").message(),
                testing::HasSubstr("a.3ld"));
    // Neither the failed opens nor the failed save may touch the scene or count it as saved.
    EXPECT_EQ(describe(), before);
    EXPECT_TRUE(history.isModified());
}

// Known while the program runs, so that a job can keep off them; neither is stored in the file.
TEST_F(DocumentTest, TheDocumentKnowsItsFileAndEachMeshTheFileItCameFrom)
{
    Object* imported = document.addMesh("imported", meshes::cube());
    imported->find<WFTMesh>()->setImportedFrom("/models/cube.stl");
    // A duplicate keeps the origin of the mesh it was made from.
    EXPECT_EQ(document.duplicateMesh(*imported)->find<WFTMesh>()->importedFrom(),
              "/models/cube.stl");
    EXPECT_EQ(document.file(), "");

    ASSERT_FALSE(saveDocument(document, directory / "a.3ld"));
    EXPECT_EQ(document.file(), directory / "a.3ld");
    ASSERT_FALSE(saveDocument(document, directory / "b.3ld"));
    // Both calls are meant to fail. The document still belongs to b.3ld, the last file that was
    // saved or opened successfully.
    EXPECT_TRUE(saveDocument(document, directory / "missing/c.3ld"));
    EXPECT_TRUE(openDocument(document, directory.write("bad.3ld", "")));
    EXPECT_EQ(document.file(), directory / "b.3ld");

    ASSERT_FALSE(openDocument(document, directory / "a.3ld"));
    EXPECT_EQ(document.file(), directory / "a.3ld");
    // The path is gone after opening, since it was never written.
    EXPECT_EQ(document.meshes()[0]->find<WFTMesh>()->importedFrom(), "");
    document.reset();
    EXPECT_EQ(document.file(), "");
}

TEST_F(DocumentTest, SupportsAreSavedAndTheirMeshIsMadeAgain)
{
    PrintSetup setup = document.printer().setup();
    setup.profile = trees::settings();
    document.printer().setSetup(setup);
    Object* object =
        document.addMesh("supported", meshes::cube(), AffineMatrix().translate(0, 0, 1));
    using Graph = zoSLC::SupportStructureGraph;
    auto graph = hy::make<Graph>();
    graph->addEdge(graph->addTipNode({0.1, 0.2, 0.5}, 0.02),
                   graph->addGroundNode({0.1, 0.2, -1}, 0.1));
    auto regions = hy::make<zoSLC::SupportRegions>();
    regions->vertices = {3, 1, 4};
    // No mesh is given, only the regions and the graph. The mesh found after opening must
    // therefore have been built from them.
    object->find<VDTMeshState>()->setSupports({regions, graph, nullptr});
    document.addMesh("bare", meshes::cube());
    ASSERT_FALSE(saveDocument(document, directory / "supported.3ld"));

    ASSERT_FALSE(openDocument(document, directory / "supported.3ld"));
    ASSERT_EQ(document.meshes().size(), 2u);
    const Supports& read = document.meshes()[0]->find<VDTMeshState>()->supports();
    ASSERT_TRUE(read.graph && read.regions && read.mesh);
    EXPECT_EQ(read.regions->vertices, regions->vertices);
    EXPECT_EQ(read.graph->nodeCount(), 2u);
    EXPECT_EQ(read.graph->arcCount(), 1u);
    EXPECT_GT(read.mesh->getNumTriangles(), 0);
    // A mesh without supports gets none, not empty ones.
    const Supports& none = document.meshes()[1]->find<VDTMeshState>()->supports();
    EXPECT_FALSE(none.graph || none.regions || none.mesh);

    // A cube has 8 vertices and 12 triangles.
    const auto fit = hy::make<zoSLC::SupportRegions>();
    // Vertices count from 0, so 7 is the last one of the cube and 8 below is one too many.
    fit->vertices = {7};
    fit->edgeChains.push_back(hy::make<zoWFT::EdgeChain>(std::vector<zoWFT::EdgeID>{{22, 2}}));
    // The meshes are asked for afresh each time, because a successful open replaces the objects of
    // the document.
    document.meshes()[1]->find<VDTMeshState>()->setSupports({fit, nullptr, nullptr});
    ASSERT_FALSE(saveDocument(document, directory / "fit.3ld"));
    EXPECT_FALSE(openDocument(document, directory / "fit.3ld"));
    const auto misfit = hy::make<zoSLC::SupportRegions>();
    misfit->vertices = {8};
    const auto chain = hy::make<zoSLC::SupportRegions>();
    chain->edgeChains.push_back(hy::make<zoWFT::EdgeChain>(std::vector<zoWFT::EdgeID>{{24, 0}}));
    const auto faces = hy::make<zoSLC::SupportRegions>();
    faces->faceSets.push_back(hy::make<zoSLC::ConnectedFaceSet>());
    faces->faceSets.back()->insertFace(3);
    // Saving does not check the regions against the mesh, so all three files are written. Opening
    // must refuse each of them, and the document stays in place for the next round.
    for (const auto& regions : {misfit, chain, faces}) {
        document.meshes()[1]->find<VDTMeshState>()->setSupports({regions, nullptr, nullptr});
        ASSERT_FALSE(saveDocument(document, directory / "misfit.3ld"));
        EXPECT_TRUE(openDocument(document, directory / "misfit.3ld"));
    }
}
