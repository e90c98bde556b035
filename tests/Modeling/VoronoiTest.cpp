/*
 * Checks the geometry of Voronoi diagrams, then the PostScript text written for a mesh. A diagram
 * call fills a mesh together with a map from site index to cell; the cells are faces of that mesh,
 * so the two are read side by side. Trimmed diagrams go through one helper, which holds them
 * against the nearest-site rule and the area of the convex hull. Untrimmed and forced diagrams are
 * small enough to be checked by corner or by neighbour. The export tests compare exact text, so
 * spacing and number format are part of what they fix.
 */
#include "Keel/Linear/AffineMatrix2.h"
#include "Modeling/TopoMeshToPSExport.h"
#include "Modeling/Voronoi/FaceSelector.h"
#include "Modeling/Voronoi/Voronoi2d.h"
#include "Shapes/Topo/ConvexHull.h"
#include "Support/CompactMeshes.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>

using namespace compact;
using namespace hyGeom;
using namespace hyLinear;
using namespace hyModeling;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

void expectTrimmedDiagram(const std::vector<Point2>& sites, int numCells)
{
    TopoMesh mesh;
    Voronoi2d::CellMap cells;
    // A failed ASSERT returns from this helper only, so the caller goes on with its next case.
    ASSERT_TRUE(Voronoi2d(sites)(mesh, cells, true));
    EXPECT_EQ(int(cells.size()), numCells);
    EXPECT_EQ(mesh.getNumFaces(), numCells);
    // One boundary loop means that the cells join into a single patch without holes.
    EXPECT_EQ(meshComputeBoundary(mesh).size(), 1u);

    double total = 0;
    for (const auto& [site, cell] : cells) {
        total += cell.areaVector().z / 2;
        // The points nearest to one site form a convex region, so a straight-edged cell lies
        // inside it as soon as its corners do. Corners are equally far from several sites, hence
        // the tolerance.
        for (const TopoMeshVertex corner : cell.vertices()) {
            const Point2 point(corner.position());
            for (const Point2& other : sites)
                ASSERT_LE(distance(point, sites[site]), distance(point, other) + 1e-6);
        }
    }
    // Cells that obey the nearest-site rule cannot overlap, so a gap would show here as a sum
    // below the area of the hull.
    EXPECT_NEAR(total, area(sites, convexHull2d(sites)), 1e-6);
    // Trimming must not leave behind vertices that no edge uses.
    for (const TopoMeshVertex vertex : mesh.vertices())
        EXPECT_TRUE(vertex.hasEdges());
}

// Rounding leaves slivers along the hull, and cell corners a hair to either side of its diagonal.
std::vector<Point2> roundedHalfGrid(double angle)
{
    std::vector<Point2> sites;
    for (const Point2& point : gridPoints(5)) {
        // Points with x equal to y stay in, so a whole row of sites lies along the slanted side of
        // the hull. Going through Point2Flt then shifts each of them by its own rounding error,
        // and the row is no longer quite straight.
        if (point.x >= point.y)
            sites.push_back(Point2Flt(point * AffineMatrix2().rotate(angle).scale(0.1)));
    }
    return sites;
}

TEST(Voronoi, TrimmedCellsShareOutTheHullByNearestSite)
{
    std::vector<std::vector<Point2>> cases{
        gridPoints(2),
        gridPoints(4),
        regularPolygon(9),
        {{0, 0}, {2, 0}, {0, 1}},                          // The centre lies on the hull.
        {{0, 0}, {1, 0}, {-1, 1}},                         // It lies outside.
        {{0, 0}, {3, 0.1}, {5, -0.1}, {7, 0.2}, {10, 0}}}; // The hull cuts cells on both sides.
    // The count doubles as the seed, so each size from 3 to 39 has its own point set.
    for (int count = 3; count < 40; ++count)
        cases.push_back(randomPoints<Point2>(count, count));
    for (int turn = 1; turn < 20; ++turn)
        cases.push_back(roundedHalfGrid(0.1 * turn));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Failures are reported at lines of the helper, so the trace is what tells which case was
        // running.
        SCOPED_TRACE(i);
        expectTrimmedDiagram(cases[i], int(cases[i].size()));
    }
    // Six sites with (1, 1) and (4, 0) given twice leave four distinct places, and repeated sites
    // must share one cell.
    expectTrimmedDiagram({{0, 0}, {4, 0}, {1, 3}, {1, 1}, {1, 1}, {4, 0}}, 4);
}

TEST(Voronoi, UntrimmedCellsAreClosedBeyondTheHull)
{
    const std::vector<Point2> sites{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const Voronoi2d diagram(sites);
    // The second round uses the same diagram with a fresh mesh, so a call that altered the
    // diagram's own data would show up.
    for (int call = 0; call < 2; ++call) {
        TopoMesh mesh;
        Voronoi2d::CellMap cells;
        ASSERT_TRUE(diagram(mesh, cells, false));
        std::vector<Point2> corners;
        for (const TopoMeshVertex vertex : cells.at(0).vertices())
            corners.emplace_back(vertex.position());
        // Site 0 owns all points with x and y up to 2, a region without end. It is closed at -1,
        // one unit outside the square, while (2, 2) is the true corner where the four cells meet.
        // The order is counter-clockwise, and the starting corner counts too.
        EXPECT_THAT(corners, testing::ElementsAre(Point2(2, -1), Point2(2, 2), Point2(-1, 2),
                                                  Point2(-1, -1)));

        const TopoMeshEdge border = cells[0].edges().front();
        // The border is the line x = 2 between cells 0 and 1. Its ends are passed in reverse
        // because the neighbour runs along a shared edge the other way, so the answer is cell 1.
        // Cells 2 and 3 do not have this edge, and the selector returns no face.
        EXPECT_EQ(FaceSelector(cells[0], cells[1], border.end(), border.start()).face(), cells[1]);
        EXPECT_FALSE(FaceSelector(cells[2], cells[3], border.end(), border.start()).face());
    }

    // Beyond the obtuse corner, the cell of (1, 0) would close with two corners only.
    const std::vector<Point2> obtuse{{0, 0}, {1, 0}, {-1, 1}};
    TopoMesh mesh;
    Voronoi2d::CellMap cells;
    ASSERT_TRUE(Voronoi2d(obtuse)(mesh, cells, false));
    EXPECT_EQ(mesh.getNumFaces(), 2);
    // A site may thus have no entry in the map even though the call succeeded, so callers must
    // check before they look one up.
    EXPECT_EQ(cells.count(1), 0u);
}

TEST(Voronoi, RequiredNeighboursShareABorder)
{
    // The origin is 1 away from sites 1 and 3 but 2 away from sites 0 and 2, so by distance alone
    // 1 and 3 would be the neighbours. The two index lists name the pair 0 and 2 instead.
    const std::vector<Point2> sites{{-2, 0}, {0, -1}, {2, 0}, {0, 1}};
    const std::vector first{0}, second{2};
    TopoMesh mesh;
    Voronoi2d::CellMap cells;
    ASSERT_TRUE(Voronoi2d(sites, &first, &second)(mesh, cells, false));
    const std::vector<TopoMeshEdge> edges = cells.at(0).edges();
    EXPECT_TRUE(std::any_of(edges.begin(), edges.end(), [&](TopoMeshEdge edge) {
        // Edges on the outside have no twin, so that is tested before its face is asked for.
        return edge.twin() && edge.twin().face() == cells.at(2);
    }));
}

TEST(Voronoi, AFailureLeavesTheMeshEmpty)
{
    TopoMesh mesh;
    // Two sites, or four on one line, span no triangle to build a diagram from.
    EXPECT_FALSE(voronoi2d({{0, 0}, {1, 0}}, false, mesh));
    EXPECT_FALSE(voronoi2d({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true, mesh));

    // Forcing these edges folds the cells over, so that the hull cannot be followed through them:
    // the first walk goes round in circles, the second runs into the outside of the diagram.
    const struct {
        int numSites, seed, first, second;
    } folded[] = {{6, 126, 0, 1}, {9, 20, 0, 2}};
    Voronoi2d::CellMap cells;
    for (const auto& c : folded) {
        const std::vector<Point2> sites = randomPoints<Point2>(c.numSites, c.seed);
        const std::vector first{c.first}, second{c.second};
        EXPECT_FALSE(Voronoi2d(sites, &first, &second)(mesh, cells, true)) << c.seed;
        // A first list without its partner is refused as well, even when nothing is trimmed.
        EXPECT_FALSE(Voronoi2d(sites, &first, nullptr)(mesh, cells, false)) << c.seed;
    }
    // The mesh and the map were shared by all the failed calls, so these checks cover what any of
    // them left behind.
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(mesh.getNumVertices(), 0);
    EXPECT_EQ(mesh.getNumFaces(), 0);
}

TEST(PostScriptExport, TheMeshFillsTheDrawingBox)
{
    TopoMesh mesh;
    const TopoMeshFace face = mesh.allocFace(
        {mesh.allocVertex({0, 0, 0}), mesh.allocVertex({1, 0, 0}), mesh.allocVertex({1, 3, 0})});
    // Each axis is scaled by itself: x from 0 to 1 becomes 148.75 to 446.25, and y from 0 to 3
    // becomes 210.5 to 631.5. The bounding box adds 5 on each side, as in 148.75 - 5 = 143.75.
    const std::string points =
        "%TopoMesh Points\n148.75 210.5  ci2 \n446.25 210.5  ci2 \n446.25 631.5  ci2 \n";
    const std::string faces =
        "%TopoMesh Faces 1 \n148.75 210.5  m 446.25 210.5  l 446.25 631.5  pf \n";
    const TemporaryDirectory directory;
    const TopoMeshToPSExport exportTo(mesh);

    ASSERT_TRUE(exportTo(directory / "a.ps"));
    EXPECT_THAT(directory.read("a.ps"),
                testing::StartsWith("%!PS-Adobe \n%%Title: TopoMesh Export\n%%BoundingBox: 143.75 "
                                    "205.5 451.25 636.5\n/m "));
    EXPECT_THAT(
        directory.read("a.ps"),
        EndsWith("%%EndProlog\n143.75 205.5 m 451.25 205.5 l 451.25 636.5 l 143.75 636.5 lx \n" +
                 points + faces + "\nshowpage\n"));

    // With extras the points follow the faces, so they are painted over them. The extra point
    // (0.5, 1.5) is halfway on both axes and lands on (297.5, 421). The empty boundary in the list
    // writes nothing.
    ASSERT_TRUE(exportTo(directory / "a.ps", {face.edges(), {}, {face.edges()[1]}}, {{0.5, 1.5}}));
    EXPECT_THAT(
        directory.read("a.ps"),
        EndsWith(faces + points +
                 "%Extra Points \n297.5 421 cif2 \n%Extra Boundaries \n [ 3 2 ] 1 setdash \n"
                 "148.75 210.5 m \n446.25 210.5 l \n446.25 631.5 lx \n"
                 "446.25 210.5 m \n446.25 210.5 l stroke \n\nshowpage\n"));
}

TEST(PostScriptExport, AFlatAxisGoesToTheMiddleAndWriteErrorsAreReported)
{
    // Both vertices have y = 7, so there is no height to scale by; y goes to 421, the middle of
    // the box.
    TopoMesh mesh;
    mesh.allocVertex({0, 7, 0});
    mesh.allocVertex({1, 7, 0});
    const TemporaryDirectory directory;
    const TopoMeshToPSExport exportTo(mesh);
    ASSERT_TRUE(exportTo(directory / "a.ps"));
    EXPECT_THAT(directory.read("a.ps"), HasSubstr("148.75 421  ci2 \n446.25 421  ci2 \n"));
    EXPECT_FALSE(exportTo(directory / "missing/a.ps"));
    // This Linux device opens normally but refuses the data, so the error shows only if writing or
    // flushing is checked, not just opening.
    EXPECT_FALSE(exportTo("/dev/full"));
}

} // namespace
