/*
 * Slices triangle meshes and compares the outcome with what geometry predicts: areas, volumes,
 * nesting and curve counts. Many tests measure finished path trees through sliced() or sliceAt(),
 * while curvesAt() stops after merging, where open and closed curves can still be told apart. For
 * random block models surfaceOf() builds the mesh from cells and covers() asks the tree which
 * cells it fills, so neither relies on the slicer's own idea of inside. Tests that drive a Slicer
 * directly call buildSlices() first and then getSlicing(), which gives the result away.
 */
#include "Reflection/ExposeClass.h"
#include "Reflection/Value.h"
#include "Slicer/AlgReflection.h"
#include "Slicer/ContourFixtures.h"
#include "Slicer/Diagnostics.h"

#include <gmock/gmock.h>
#include <tbb/task_arena.h>

#include <random>
#include <set>

using namespace meshes;
using namespace zoSLC;
using hyLinear::AffineMatrix;
using hyLinear::AffineMatrixFlt;
using hyLinear::Range3d;

namespace {

Range3d heights(double bottom, double top)
{
    return {Point(0, 0, bottom), Point(0, 0, top)};
}

// The one slice of a range that has this height in its middle.
hy::Reference<PathNode> sliceAt(const MeshRef& mesh, double z)
{
    // The range is one interval high and so holds a single plane: z = 0.5 gives the range 0 to 1,
    // cut at 0.5. A whole z can therefore place the plane exactly on a vertex or a face.
    return sliced(mesh, z - 0.5, z + 0.5, 1.0)->getSlice(0);
}

// Runs the cutting and merging stages alone. The outer vectors have one entry per slice, so at(0)
// picks the only slice and throws if merging produced none.
CurveList curvesAt(const MeshRef& mesh, double z)
{
    std::vector<SegmentList> segments;
    EXPECT_EQ(cutSectioningSegments(mesh.get(), {}, heights(z - 0.5, z + 0.5), 1.0, segments), 1);
    std::vector<CurveList> curves;
    mergeSectioningSegments(mesh.get(), segments, curves);
    return curves.at(0);
}

// Adds up area times interval, treating each slice as a slab with the cross-section of its plane.
// The sum nears the true volume as the interval shrinks, so callers need a tolerance.
double volumeOf(const Slicing& slicing)
{
    double volume = 0.0;
    for (int i = 0; i < slicing.numSlices(); ++i)
        volume += areaOf(slicing.getSlice(i)) * slicing.interval();
    return volume;
}

// Keeps the order of slices, contours and points, so two results compare equal only if all of
// these and every coordinate agree.
std::vector<PointFlt> allPoints(const Slicing& slicing)
{
    std::vector<PointFlt> points;
    for (int i = 0; i < slicing.numSlices(); ++i) {
        forEachContour(slicing.getSlice(i), [&](const Path& path) {
            points.insert(points.end(), path.points().begin(), path.points().end());
        });
    }
    return points;
}

using Cell = std::array<int, 3>;

// The surface of a set of unit cubes.
MeshRef surfaceOf(const std::set<Cell>& cells)
{
    zoWFT::MeshBuilder builder;
    for (const Cell& cell : cells) {
        for (int side = 0; side < 6; ++side) {
            // Sides 0 to 5 are the low and high face of each axis in turn: side 3 is the high face
            // of axis 1.
            const int axis = side / 2, high = side % 2;
            Cell neighbour = cell;
            neighbour[axis] += high ? 1 : -1;
            // Swapping u and v on the low faces reverses their winding, so the quads of both faces
            // of an axis turn outwards. For the high face of axis 0 the corners run along y and
            // then z, whose cross product is +x.
            const auto corner = [&](int u, int v) {
                PointFlt point(cell[0], cell[1], cell[2]);
                point[axis] += high;
                point[(axis + 1) % 3] += high ? u : v;
                point[(axis + 2) % 3] += high ? v : u;
                return point;
            };
            // A face shared by two cubes lies inside the solid and is left out, which leaves only
            // the boundary between filled and empty cells.
            if (!cells.count(neighbour))
                addQuad(builder, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
        }
    }
    return builder.build();
}

// Sends a ray from (x, y) towards +x and flips the answer at each edge it crosses, over all
// contours together, so a hole undoes the contour around it. Each path needs at least one point,
// since the walk starts from its last.
bool covers(const PathNode* tree, double x, double y)
{
    bool inside = false;
    forEachContour(tree, [&](const Path& path) {
        PointFlt from = path.points().back();
        for (const PointFlt& to : path.points()) {
            // An end exactly at height y counts as above, so a vertex on the ray is not counted
            // twice where the contour passes through it. Level edges fail the first comparison,
            // which keeps the division from having a zero divisor.
            inside ^= (from.y < y) != (to.y < y) &&
                      x < from.x + (y - from.y) / (to.y - from.y) * (to.x - from.x);
            from = to;
        }
    });
    return inside;
}

// Builds a new mesh with the same triangles, so every triangle that uses the vertex is stretched
// along with it.
MeshRef withVertexAt(const MeshRef& mesh, const PointFlt& position, size_t vertex = 0)
{
    zoWFT::PositionAttribute positions = mesh->getPosition3f();
    positions[vertex] = position;
    return hy::make<zoWFT::Mesh>(positions, mesh->triangleArray());
}

// The cube with its corner above or below (x, y) moved to height z.
MeshRef withCornerAt(float x, float y, float z)
{
    const MeshRef box = cube();
    const zoWFT::PositionAttribute& positions = box->getPosition3f();
    for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
        // A positive z moves the corner at height 1 and any other z the one at height 0, so the
        // cube is pulled longer and not turned inside out. The comparison is exact, which suits
        // coordinates such as 0.5.
        if (positions[vertex] == PointFlt(x, y, z > 0 ? 1 : 0))
            return withVertexAt(box, {x, y, z}, vertex);
    }
    ADD_FAILURE() << "The cube has no corner above or below " << x << ", " << y;
    return box;
}

} // namespace

TEST(Slicer, ASpheresSlicesAreItsCircles)
{
    // Fine enough to need several batches.
    const auto slicing = sliced(sphere(1.0, 200), 1.0 / 256);
    // The height 2 divided by 1/256 gives 512 slices without rounding, as 1/256 is exact in
    // binary.
    ASSERT_EQ(slicing->numSlices(), 512);
    for (int i = 0; i < slicing->numSlices(); ++i) {
        const double z = slicing->getZ(i);
        ASSERT_EQ(shapeOf(slicing->getSlice(i)), "S");
        EXPECT_NEAR(areaOf(slicing->getSlice(i)), kPi * (1 - z * z), 0.002);
        EXPECT_NEAR(pathTreeBoundingBox(slicing->getSlice(i)).max.z, z, 1e-6);
    }
}

TEST(Slicer, SlicesAddUpToTheVolume)
{
    // Overlapping solids count once: two unit cubes shifted by half an edge share 0.5 cubed, or
    // 0.125. An inside-out cube is subtracted, so 8 - 1 leaves 7.
    const std::pair<MeshRef, double> solids[] = {
        {sphere(1.0), 4 * kPi / 3},
        {torus(1.0, 0.25), 2 * kPi * kPi * 0.0625},
        {steppedBlock(), 3.0},
        {joined({cube(), moved(cube(), 0.5, 0.5, 0.5)}), 2 - 0.125},
        {welded(joined({cube(), moved(cube(), 1, 0, 0), moved(cube(), 2, 1, 0)})), 3.0},
        {joined({cube(2), moved(insideOut(cube()), 0, 0, 0.5)}), 7.0},
    };
    for (const auto& [mesh, volume] : solids)
        EXPECT_NEAR(volumeOf(*sliced(mesh, 1.0 / 64)), volume, 0.01 * volume);
}

TEST(Slicer, ContoursNest)
{
    // In these strings S is a solid, H a hole, and brackets hold what lies directly inside. A ring
    // within a ring therefore nests four deep.
    EXPECT_EQ(shapeOf(sliceAt(torus(), 0.1).get()), "S(H)");
    EXPECT_EQ(shapeOf(sliceAt(joined({torus(0.4, 0.2), torus()}), 0.1).get()), "S(H(S(H)))");
    EXPECT_EQ(shapeOf(sliceAt(torus(), 5.0).get()), "null");
}

TEST(Slicer, CutsThroughVerticesEdgesAndFacesGiveClosedContours)
{
    const MeshRef roof = uprightPrism({{-1, 0}, {1, 0}, {0, 1}}, 1.0);
    const MeshRef groove = uprightPrism({{0, 0}, {1, 0}, {1, 2}, {0, 1}, {-1, 2}, {-1, 0}}, 1.0);
    // Each plane passes through vertices, edges or faces. Touching a tip or a ridge gives no
    // curve, while the bottom and top faces of the cube both give their full area. In the groove
    // the plane meets the lowest line of the notch, which must not split the section of area 2.
    const struct {
        MeshRef mesh;
        double z;
        size_t curves;
        double area;
    } cuts[] = {
        {octahedron(), 0, 1, 2},
        {octahedron(), 1, 0, 0},
        {transformed(octahedron(), AffineMatrix().rotateX(kPi / 4)), 0, 1, std::sqrt(2.0)},
        {cube(), 0, 1, 1},
        {cube(), 1, 1, 1},
        {roof, 1, 0, 0},
        {groove, 1, 1, 2},
        {steppedBlock(), 1, 2, 2},
    };
    for (const auto& [mesh, z, curveCount, area] : cuts) {
        const CurveList curves = curvesAt(mesh, z);
        EXPECT_EQ(curves.size(), curveCount) << area;
        for (const auto& curve : curves)
            EXPECT_TRUE(curve->isClosed());
        EXPECT_NEAR(areaOf(sliceAt(mesh, z).get()), area, 1e-5);
    }
}

TEST(Slicer, ACutThroughManyStepsAgreesWithWhatIsBelowOrAbove)
{
    constexpr int kSide = 6;
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        std::set<Cell> cells;
        for (int i = 0; i < 2 * kSide * kSide; ++i) {
            // Draws once per cell; the share of filled cells runs from 30 to 90 percent, as round
            // % 7 goes from 0 to 6.
            if (random() % 10 < 3u + round % 7)
                cells.insert({i % kSide, i / kSide % kSide, i / (kSide * kSide)});
        }
        const MeshRef mesh = surfaceOf(cells);
        // At 0.5 the plane cuts the lower layer alone, and int(z) is 0, so both comparisons below
        // ask for the same cell. At 1.0 it lies between the layers: where they differ either
        // answer will do, but where they agree the tree must match them.
        for (double z : {0.5, 1.0}) {
            const auto tree = sliceAt(mesh, z);
            for (int i = 0; i < kSide * kSide; ++i) {
                const int x = i % kSide, y = i / kSide;
                const size_t solid = covers(tree.get(), x + 0.5, y + 0.5);
                ASSERT_TRUE(solid == cells.count({x, y, 0}) || solid == cells.count({x, y, int(z)}))
                    << round;
            }
        }
    }
}

TEST(Slicer, AGapInTheMeshLeavesOneOpenCurveThatIsClosedStraight)
{
    const MeshRef open =
        damaged(cube(), [](auto& triangles) { triangles.erase(triangles.begin() + 3); });
    const CurveList curves = curvesAt(open, 0.5);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_FALSE(curves[0]->isClosed());
    // The plane crosses two triangles on each of the four sides. One missing triangle leaves seven
    // segments in a chain, which has eight points.
    EXPECT_EQ(curves[0]->size(), 8u);
    EXPECT_EQ(shapeOf(sliceAt(open, 0.5).get()), "S");
    // The gap lies within a flat side, so the straight closing line restores the square and its
    // area.
    EXPECT_NEAR(areaOf(sliceAt(open, 0.5).get()), 1.0, 1e-6);
}

TEST(Slicer, PlanesDivideTheRangeEvenlyWhileHeightsFollowTheInterval)
{
    const auto slicing = sliced(cube(), 0, 1, 0.3);
    // 1 / 0.3 is rounded up to 4 slices. The planes are then 0.25 apart, which puts the last at
    // 3.5 * 0.25 = 0.875, while getZ() counts in intervals: 3.5 * 0.3 = 1.05, above the top of the
    // range.
    ASSERT_EQ(slicing->numSlices(), 4);
    EXPECT_FLOAT_EQ(pathTreeBoundingBox(slicing->getSlice(3)).min.z, 0.875f);
    EXPECT_FLOAT_EQ(slicing->getZ(3), 1.05f);
}

TEST(Slicer, SupportsTakeTheirModelsTransformAndMirrorsStaySolid)
{
    Slicer slicer({cube(), cube()}, {nullptr, moved(cube(0.5), 2, 0, 0)},
                  {AffineMatrixFlt(), AffineMatrixFlt().translate(10, 0, 0).scale(-1, 1, 1)},
                  heights(0, 1), 0.5);
    slicer.buildSlices();
    const auto slicing = slicer.getSlicing();
    // The first call took the slicing with it, so a second one finds it empty.
    EXPECT_EQ(slicer.getSlicing()->numSlices(), 0);

    std::map<double, bool> isSupportByCentre;
    forEachContour(slicing->getSlice(0), [&](const Path& path) {
        isSupportByCentre[pathBoundingBox(path).mid().x] = path.support();
    });
    // The second support sits at x = 2 in its model's space; mirrored and then moved it lands at
    // 10 - 2 = 8. The null support adds nothing to the first model.
    EXPECT_EQ(isSupportByCentre, (std::map<double, bool>{{0, false}, {8, true}, {10, false}}));
    // This plane lies at 0.75, above the small support, so only the two models remain, and the
    // mirrored one is still solid.
    EXPECT_EQ(shapeOf(slicing->getSlice(1)), "SS");
}

TEST(Slicer, OneCoreGivesTheSameAsAll)
{
    const MeshRef mesh = joined({torus(), moved(sphere(0.6), 0.8, 0, 0)});
    const auto slice = [&] { return allPoints(*sliced(mesh, 0.02)); };
    // An arena with one slot runs the slicing on a single thread; the later call to slice() uses
    // the default arena. Both must give the same points in the same order.
    const std::vector<PointFlt> onOneCore = tbb::task_arena(1).execute(slice);
    EXPECT_GT(onOneCore.size(), 1000u);
    EXPECT_TRUE(onOneCore == slice());
}

TEST(Slicer, SenselessInputGivesNoSlicesOrThrows)
{
    // The smallest interval is valid in itself but asks for some 1e300 slices, more than any int
    // can count.
    for (double interval : {0.0, -1.0, double(NAN), double(INFINITY), 1e-300})
        EXPECT_EQ(sliced(cube(), 0, 1, interval)->numSlices(), 0) << interval;
    for (double top : {0.0, -1.0, double(NAN), double(INFINITY)})
        EXPECT_EQ(sliced(cube(), 0, top, 0.1)->numSlices(), 0) << top;
    // Both signs are reversed, so the quotient is a positive 10; the range must be refused all the
    // same.
    EXPECT_EQ(sliced(cube(), 1, 0, -0.1)->numSlices(), 0);
    // Two supports for one model. An empty support list is accepted, as other tests here show.
    EXPECT_THROW(Slicer({cube()}, {nullptr, cube()}, {AffineMatrixFlt()}, heights(0, 1), 0.1),
                 std::invalid_argument);
}

TEST(Slicer, WildVerticesNeitherHangNorPassUnseen)
{
    for (double z : {double(NAN), double(INFINITY), -double(INFINITY), -1e30, 1e30}) {
        const auto slicing = sliced(withVertexAt(sphere(), {0, 0, z}), -1, 1, 0.5);
        // Slice 2 is cut at z = 0.25, where a unit sphere has an area of about 2.95. The bound of
        // 2.0 leaves room for what is lost around the wild vertex.
        EXPECT_GT(areaOf(slicing->getSlice(2)), 2.0) << z;
        for (const PointFlt& point : allPoints(*slicing))
            ASSERT_TRUE(std::isfinite(point.x + point.y + point.z)) << z;
    }

    // A corner far up or down stretches its triangles through the whole range, and each is cut.
    for (float z : {1e30f, -1e30f}) {
        // Only the height of the corner changes, so the sides stay upright and the section at 0.5
        // is still the unit square.
        const MeshRef spiked = withCornerAt(0.5f, 0.5f, z);
        const CurveList curves = curvesAt(spiked, 0.5);
        ASSERT_EQ(curves.size(), 1u) << z;
        EXPECT_TRUE(curves[0]->isClosed()) << z;
        EXPECT_NEAR(areaOf(sliceAt(spiked, 0.5).get()), 1.0, 1e-6) << z;
    }

    Slicer slicer({withVertexAt(cube(), {-1e30, 0, 0})}, {}, {AffineMatrixFlt()}, heights(0, 1),
                  0.25);
    // A vertex this far out sideways is reported by an exception, and the slicer must not keep
    // half a result afterwards.
    EXPECT_THROW(slicer.buildSlices(), std::exception);
    EXPECT_EQ(slicer.getSlicing()->numSlices(), 0);
}

TEST(Slicer, TellsItsTimesOnTheDebugChannel)
{
    EXPECT_EQ(elapsed(0.0005), "0.500 milliseconds");
    // The unit is chosen before rounding, so a time just under a minute can read as 60.000
    // seconds. Minutes drop the fraction: 125.7 is 2 * 60 + 5.7 and shows as 02:05.
    EXPECT_EQ(elapsed(59.9996), "60.000 seconds");
    EXPECT_EQ(elapsed(125.7), "02:05 minutes");

    testing::internal::CaptureStdout();
    for (bool enabled : {true, false}) {
        debugChannel().setEnabled(enabled);
        sliced(cube(), 0.5);
    }
    // The pattern must match the whole output, so it also proves that the second run, with the
    // channel disabled, printed nothing.
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex("Slicer: raw sectioning \\[[^]]+\\], merging \\[[^]]+\\],  "
                                      "build \\[[^]]+\\], classify \\[[^]]+\\]\n"));
}

TEST(Slicer, ScriptsCanRunASlicerButNotMakeOne)
{
    zoRFL::Database database;
    initializeAlgReflection(&database);
    const zoRFL::Class* exposed = database.getClass("zoSLC::Slicer");
    ASSERT_TRUE(exposed);
    EXPECT_TRUE(exposed->getStaticMethods().empty());
    zoRFL::Function* method = exposed->findMethod("buildSlices");
    // The signature lists the return type first and then the class on which the method is called.
    EXPECT_THAT(method->getSignature(), testing::ElementsAre("void", "zoSLC::Slicer"));

    const hy::Reference<Slicer> slicer =
        new Slicer({cube()}, {}, {AffineMatrixFlt()}, heights(0, 1), 0.25);
    // The temporary value lives until the end of this statement, so its stack stays valid during
    // the call. The reference count below shows that it lets go of the slicer afterwards.
    method->call(*zoRFL::Value::of(&database, slicer).stack());
    EXPECT_EQ(slicer->getSlicing()->numSlices(), 4);
    EXPECT_EQ(slicer->refCount(), 1);
}
