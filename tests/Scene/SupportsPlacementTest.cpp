#include "Scene/SupportsPlacement.h"

#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/DocumentFile.h"
#include "Slicer/Supports/TreeSettings.h"
#include "Support/DocumentFixture.h"
#include "Support/Meshes.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>

using namespace zoDMD;
using hyLinear::AffineMatrix;
using hyLinear::Range3d;

namespace {

// Where the column begins, in the cube's coordinates; the rod stays well short of it.
constexpr double kColumnX = 0.4; // cm

// A cube that stands a centimetre above the plate on one post, a tip under its bottom and a foot on
// the plate, with a column of support beside it.
struct SupportsPlacement : testing::Test, DocumentFixture {
    SupportsPlacement()
    {
        PrintSetup setup = document.printer().setup();
        setup.profile = trees::settings();
        document.printer().setSetup(setup);
        object = document.addMesh("cube", meshes::cube(), AffineMatrix().translate(0, 0, 1));
        auto graph = hy::make<zoSLC::SupportStructureGraph>();
        const auto post = graph->addNode({0.1, 0.2, -0.4}, 0.04);
        graph->addEdge(graph->addTipNode({0.1, 0.2, 0}, 0.02), post);
        graph->addEdge(post, graph->addGroundNode({0.1, 0.2, -1}, 0.1));
        Supports supports{nullptr, graph,
                          trees::mesher({}, "FDM", placement()).constructMesh(*graph)};
        supports.placement = placement();
        history.clear();
        state().setSupports(supports);
        history.clear();
    }

    VDTMeshState& state() const { return *object->find<VDTMeshState>(); }
    AffineMatrix placement() const { return objToWorld(*object); }

    // In one step, as a command of the window makes it, however many motions it takes.
    void place(const std::vector<AffineMatrix>& motions)
    {
        zoDMA::Transaction step(history);
        for (const AffineMatrix& motion : motions)
            object->find<Transform>()->setObjToWorld(placement() * motion);
        step.commit();
    }

    // Where the rod stands in the world, or else the column.
    Range3d supportsInTheWorld(bool column = false) const
    {
        Range3d box;
        for (const hyGeom::MeshVertex& vertex : state().supportMesh()->getVertices()) {
            if ((vertex.x >= kColumnX - 1e-6) == column)
                box.include(hyLinear::Point(vertex) * placement());
        }
        return box;
    }

    Object* object = nullptr;
    TemporaryDirectory directory;
};

enum class Outcome { Kept, MadeAgain, Dropped };

struct Case {
    const char* name;
    std::vector<AffineMatrix> motions;
    Outcome outcome;
};

} // namespace

TEST_F(SupportsPlacement, APlacementKeepsMakesAgainOrDropsTheSupportsInItsOwnStep)
{
    const double quarter = M_PI / 2;
    const Case cases[] = {
        {"a move across the plate", {AffineMatrix().translate(2, -1, 0)}, Outcome::Kept},
        {"a turn about the vertical", {AffineMatrix().rotateZ(quarter)}, Outcome::Kept},
        {"a turn about the middle, back down in a second motion",
         {AffineMatrix().translate(0, 0, -1.5).rotateZ(0.3), AffineMatrix().translate(0, 0, 1.5)},
         Outcome::Kept},
        {"a scale about the plate", {AffineMatrix().scale(0.5)}, Outcome::MadeAgain},
        {"a stretch along the vertical", {AffineMatrix().scale(1, 1, 2)}, Outcome::MadeAgain},
        {"a scale about the middle, which lifts the foot",
         {AffineMatrix().translate(0, 0, -1.5).scale(0.5).translate(0, 0, 1.5)},
         Outcome::Dropped},
        {"a lift", {AffineMatrix().translate(0, 0, 0.5)}, Outcome::Dropped},
        {"a turn about a horizontal axis, back onto the plate",
         {AffineMatrix().translate(0, 0, -1.5).rotateX(quarter).translate(0, 0, 1.5),
          AffineMatrix().translate(0, 0, -0.5)},
         Outcome::Dropped},
        {"a half turn about a horizontal axis through the foot",
         {AffineMatrix().rotateY(M_PI)},
         Outcome::Dropped},
    };
    const Supports before = state().supports();
    const Range3d rod = supportsInTheWorld();
    for (const auto& [name, motions, outcome] : cases) {
        SCOPED_TRACE(name);
        place(motions);
        const Supports after = state().supports();
        switch (outcome) {
        case Outcome::Kept:
            EXPECT_EQ(after.mesh, before.mesh);
            EXPECT_EQ(after.graph, before.graph);
            break;
        case Outcome::MadeAgain: {
            ASSERT_TRUE(after.mesh && after.graph == before.graph);
            EXPECT_NE(after.mesh, before.mesh);
            // As thick as the printer needs, on the plate, and up to the model's bottom.
            const Range3d moved = supportsInTheWorld();
            EXPECT_NEAR(moved.size().x, rod.size().x, 1e-6);
            EXPECT_NEAR(moved.min.z, 0, 1e-6);
            EXPECT_NEAR(moved.max.z, objToWorld(*object).translation().z, 1e-6);
            break;
        }
        case Outcome::Dropped:
            EXPECT_FALSE(after.graph || after.mesh);
            EXPECT_FALSE(state().hasSupportGraph());
        }
        // The same step brings back the supports and the placement together, and takes them again.
        history.undo();
        EXPECT_EQ(state().supports().mesh, before.mesh);
        EXPECT_EQ(state().supports().graph, before.graph);
        EXPECT_EQ(placement(), AffineMatrix().translate(0, 0, 1));
        history.redo();
        EXPECT_EQ(state().supports().mesh, after.mesh);
        history.undo();
    }
}

TEST_F(SupportsPlacement, ColumnsGoWithTheModelAndTheFileKeepsWhatIsPrinted)
{
    // A column of support from the plate to the cube's bottom, as the generation adds one.
    auto columns = hy::make<hyGeom::CompactMesh>();
    const auto box = meshes::box({kColumnX, 0.3, -1}, {kColumnX + 0.05, 0.35, 0});
    for (const hyLinear::PointFlt& vertex : box->getPosition3f())
        columns->getVertices().push_back(vertex);
    for (const auto& [a, b, c] : box->triangleArray())
        columns->getTriangles().push_back({int(a), int(b), int(c)});
    Supports supports = state().supports();
    supports.columns = columns;
    supports.mesh = supportMeshFor(document.printer().setup(), placement(), supports.graph.get(),
                                   columns.get());
    state().setSupports(supports);
    const int trees = supports.mesh->getNumTriangles() - columns->getNumTriangles();

    // Saved and opened again, the support mesh is the one that was printed, to the bit, also where
    // the graph alone would give another: after a move, and with the column.
    place({AffineMatrix().translate(1.25, 0.5, 0).rotateZ(0.7)});
    const hy::Reference<hyGeom::CompactMesh> printed = state().supportMesh();
    ASSERT_FALSE(saveDocument(document, directory / "moved.3ld"));
    ASSERT_FALSE(openDocument(document, directory / "moved.3ld"));
    object = document.meshes().at(0);
    ASSERT_TRUE(state().supportMesh() && state().supports().columns);
    EXPECT_EQ(state().supportMesh()->getVertices(), printed->getVertices());
    EXPECT_EQ(state().supportMesh()->getTriangles(), printed->getTriangles());
    EXPECT_EQ(state().supports().columns->getVertices(), columns->getVertices());

    // Scaled, the rod is made again and the column, which the graph does not hold, is scaled.
    place({AffineMatrix().scale(0.5)});
    ASSERT_TRUE(state().supportMesh());
    EXPECT_EQ(state().supportMesh()->getNumTriangles(), trees + columns->getNumTriangles());
    const Range3d column = supportsInTheWorld(true);
    EXPECT_NEAR(column.size().z, 0.5, 1e-6);
    EXPECT_NEAR(column.min.z, 0, 1e-6);
}
