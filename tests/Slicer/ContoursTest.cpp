/*
 * Tests how loose contours become a tree of solids and holes, and what is then built on such
 * trees: copies, dumps, differences, overhangs and islands. Most checks compare the nesting as a
 * short string and the area as a number, since the same shape may start at different points. Where
 * contours should pass through untouched, object identity is checked as well. The last tests slice
 * whole meshes and look at the layers in relation to the ones below.
 */
#include "Slicer/ContourFixtures.h"
#include "Slicer/Contours/ClassifyDump.h"
#include "Slicer/Contours/ClipperBridge.h"
#include "Slicer/Contours/SliceSupport.h"
#include "Slicer/Raster/RasterStack.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>

using namespace meshes;
using namespace zoSLC;

namespace {

hy::Reference<Path> support(hy::Reference<Path> path)
{
    path->setSupport(true);
    return path;
}

// Counts contours of the tree that are the very objects passed in, by address. A copy with equal
// points does not count.
int countReused(const PathNode* tree, const PathList& raw)
{
    int reused = 0;
    forEachContour(tree,
                   [&](const Path& path) { reused += std::count(raw.begin(), raw.end(), &path); });
    return reused;
}

} // namespace

TEST(ClassifyPaths, UnitesSolidsCutsHolesAndReusesWhatIsUnchanged)
{
    // A hole is cut from the solid around it, and a solid inside the hole starts a new level. A
    // solid that surrounds a hole merges with the outer one and leaves the hole open (16 - 1 =
    // 15), while a bar that crosses the hole's edge fills what it covers (16 - 4 + 2 = 14). Tiny
    // holes vanish, and a hole without a solid or a contour of two points gives no tree.
    const struct {
        PathList paths;
        std::string shape;
        double area;
        int reused;
    } slices[] = {
        {{square(1)}, "S", 1, 1},
        {{square(1), hole(square(2)), square(3)}, "S(H(S))", 6, 3},
        {{square(9), hole(square(4)), square(3, 9), hole(square(2, 9)), square(1), square(0.5, 9)},
         "S(H(S))S(H(S))",
         71.25,
         6},
        {{square(2), rectangle(0, 0, 2, 2)}, "S", 7, 0},
        {{square(4), hole(square(1)), square(3, 0.25)}, "S(H)", 15, 2},
        {{square(4), hole(square(2)), rectangle(-1.5, -0.5, 1.5, 0.5)}, "S(HH)", 14, 0},
        {{square(1), hole(square(0.005))}, "S", 1, 0},
        {{hole(square(1))}, "null", 0, 0},
        {{polygon({{0, 0, 0}, {1, 1, 0}})}, "null", 0, 0},
    };
    for (const auto& [paths, shape, area, reused] : slices) {
        const auto tree = classifyPaths(paths);
        EXPECT_EQ(shapeOf(tree.get()), shape);
        EXPECT_NEAR(areaOf(tree.get()), area, 1e-6) << shape;
        // Untouched contours must be handed on and not rebuilt; the two overlapping squares give a
        // new outline, so none of theirs is reused.
        EXPECT_EQ(countReused(tree.get(), paths), reused) << area;
    }
}

TEST(ClassifyPaths, GrowsASpeckToAPrintableSizeAtTheSlicesHeight)
{
    const PathList paths{support(square(0.0001))};
    // Only the first point is raised, so a lowest z of 7 shows that the first point sets the
    // height of the whole result.
    paths[0]->points()[0].z = 7;
    const auto tree = classifyPaths(paths);
    ASSERT_EQ(shapeOf(tree.get()), "S");
    EXPECT_NEAR(pathTreeBoundingBox(tree.get()).size().x, 0.01, 0.0001);
    EXPECT_EQ(pathTreeBoundingBox(tree.get()).min.z, 7);
    EXPECT_TRUE(tree->children()[0]->path()->support());
}

TEST(ClassifyPaths, AUnionIsSupportOnlyWhenAllOfItIs)
{
    const auto isSupport = [](const PathList& paths) {
        return classifyPaths(paths)->children().at(0)->path()->support();
    };
    EXPECT_TRUE(isSupport({support(square(2)), support(rectangle(0, 0, 2, 2))}));
    EXPECT_FALSE(isSupport({support(square(2)), rectangle(0, 0, 2, 2)}));
}

TEST(ClassifyPaths, TheDumpRebuildsThePaths)
{
    const TemporaryDirectory directory;
    turnClassifyPathsUnitTest(classifyPaths({square(3), hole(square(1))}), directory / "dump");
    const std::string dump = directory.read("dump");
    EXPECT_THAT(dump, testing::StartsWith("HY_UNITTEST( testPathsClassify ) \n{ \n"));
    // The outer square's fourth point is at x = -1.5, so this text can only come from the hole,
    // whose points run in reverse and end at its lower left corner.
    EXPECT_THAT(dump,
                testing::HasSubstr("coords[3] = hyLinear::PointFlt(-0.500000000000000000000000,"));
    EXPECT_THAT(dump, testing::HasSubstr("p1->setCcw(false);\nsl.push_back(p1);\n}\n"
                                         "hyUnitTestAssertEqual( sl.size(), 2 );\n"));

    // A second dump replaces the first.
    turnClassifyPathsUnitTest(PathList{square(1)}, directory / "dump");
    EXPECT_THAT(directory.read("dump"),
                testing::AllOf(testing::StartsWith("HY_UNITTEST( testPathsClassify ) \n"),
                               testing::HasSubstr("sl.size(), 1 );"),
                               testing::Not(testing::HasSubstr("sl.size(), 2 );"))));
    // A dump is a debugging aid, so a folder that does not exist must not make the call throw.
    EXPECT_NO_THROW(turnClassifyPathsUnitTest(PathList{square(1)}, directory / "no/such/folder"));
}

TEST(ContourTree, ACopyOfAnInnerNodeHangsUnderANewRoot)
{
    const PathList paths{square(3), support(hole(square(2))), square(1)};
    const auto tree = classifyPaths(paths);
    EXPECT_EQ(shapeOf(copyPathTree(tree.get()).get()), "S(H(S))");

    // The node is the hole, with the inner solid below it. The copy is hung under a fresh root,
    // which adds nothing to the shape string.
    const auto copy = copyPathTree(tree->children()[0]->children()[0].get());
    EXPECT_EQ(shapeOf(copy.get()), "H(S)");
    EXPECT_TRUE(copy->children()[0]->path()->support());
    // The copy has its own contours, so changing them cannot alter the original tree.
    EXPECT_EQ(countReused(copy.get(), paths), 0);
    EXPECT_FALSE(copyPathTree(nullptr));
}

TEST(ContourTree, SlicingsAndStacksTellTheirSize)
{
    std::vector<hy::Reference<PathNode>> roots{nullptr, classifyPaths({square(1)})};
    EXPECT_EQ(zoTXN::getSize(Slicing(roots, {}, 0.2f, 1.0f)), 208u);
    // The slicing takes over the roots and leaves the caller's list empty. A null slice and a null
    // layer are allowed and must not break the count.
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(
        zoTXN::getSize(RasterStack({hy::make<hyThread::Buffer>(std::string(250, 'x')), nullptr})),
        290u);
}

TEST(ClipperBridge, PathsComeBackWithTheirHeightOrTheirTag)
{
    // The scale is 2^23, so -0.5 becomes -4194304. The next value scales to about -0.84 and
    // becomes 0, which shows that the fraction is cut off and not rounded.
    EXPECT_EQ(toLongLong(-0.5f), -4194304);
    EXPECT_EQ(toLongLong(-1.0e-7f), 0);

    ClipperLib::Path contour;
    slicePathToClipperPath(8388608, *square(1), contour);
    // The first point is repeated at the end to close the contour and must be dropped again on the
    // way back, leaving 4.
    EXPECT_EQ(contour.size(), 5u);
    // The contour carries 8388608 as its z, which is 1.0 in this scale. A given height overrides
    // it, while kHeightFromZ asks for it to be read back.
    for (const auto& [height, z] : {std::pair{2.0f, 2.0f}, {kHeightFromZ, 1.0f}}) {
        Path path;
        clipperPathToSlicePath(height, contour, path);
        EXPECT_TRUE(path.closed());
        ASSERT_EQ(path.size(), 4);
        EXPECT_TRUE(path.points()[1] == PointFlt(0.5, -0.5, z));
    }
}

TEST(ClipperBridge, SubtractsAGrownSliceWithSharpCorners)
{
    const auto large = classifyPaths({square(10)});
    const auto small = classifyPaths({square(4)});
    const auto frame = subtractSlices(3, large.get(), small.get(), 1);
    EXPECT_EQ(shapeOf(frame.get()), "S(H)");
    // Growing the 4 by 4 square by 1 gives 6 by 6 = 36 only if the corners stay sharp; rounded
    // ones would give about 35.14.
    EXPECT_DOUBLE_EQ(areaOf(frame.get()), 100 - 36);
    EXPECT_EQ(pathTreeBoundingBox(frame.get()).min.z, 3);
    EXPECT_DOUBLE_EQ(areaOf(subtractSlices(0, large.get(), nullptr, 1).get()), 100);
    // Nothing minus something is an empty tree with a root, hence an empty string and not null.
    EXPECT_EQ(shapeOf(subtractSlices(0, nullptr, large.get(), 0).get()), "");
}

TEST(SliceSupport, OnlyWhatReachesBeyondTheToleranceOverhangs)
{
    const auto slicing = sliced(cone(1, 2, 1), 0, 1, 0.5); // widens by 0.5 a slice
    BuildSliceSupport overhangs(slicing.get());
    testing::internal::CaptureStdout();
    // The slices have radii of 1.25 and 1.75. Allowing 0.55 reaches 1.8 and covers the upper one;
    // allowing 0.25 reaches only 1.5 and leaves a ring. The second call replaces the first result.
    overhangs(0.55f);
    EXPECT_EQ(shapeOf(overhangs.overhangs().at(1).get()), "");
    overhangs(0.25f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " Slice z : 0.75 :: Overhang Exists: false \n"
              " Slice z : 0.75 :: Overhang Exists: true \n");
    // The lowest slice has nothing beneath it to compare with, so its entry stays null.
    EXPECT_FALSE(overhangs.overhangs()[0]);
    EXPECT_EQ(shapeOf(overhangs.overhangs()[1].get()), "S(H)");
    EXPECT_NEAR(areaOf(overhangs.overhangs()[1].get()), kPi * (1.75 * 1.75 - 1.5 * 1.5), 0.02);
}

TEST(SliceSupport, IslandsAreWhatStartsInMidAir)
{
    // Slices are 0.125 thick, so a part that begins at z = 1 first appears in slice 8 and one at z
    // = 2 in slice 16. The mushroom's cap overhangs but grows out of its stem, so only slice 0 is
    // listed.
    const MeshRef pipe = revolve({{1, 0}, {2, 0}, {2, 3}, {1, 3}}, 24);
    const struct {
        MeshRef mesh;
        std::map<int, std::string> islands;
    } parts[] = {
        {moved(sphere(0.5), 0, 0, 1.5), {{8, "S"}}},
        {mushroom(), {{0, "S"}}},
        {joined({pipe, moved(sphere(0.5), 0, 0, 1.5)}), {{0, "S(H)"}, {8, "S"}}},
        {moved(joined({pipe, cylinder(0.5, 1)}), 0, 0, 2), {{16, "S(H)S"}}},
    };
    // The map is shared by all parts, so findLocalMinima must clear what the last one left, or old
    // islands would show up in the next comparison.
    std::map<int, std::vector<hy::Reference<PathNode>>> islands;
    for (const auto& [mesh, expected] : parts) {
        const auto slicing = sliced(mesh, 0, 3, 0.125);
        findLocalMinima(slicing.get(), islands);
        std::map<int, std::string> shapes;
        for (const auto& [slice, nodes] : islands) {
            for (const auto& node : nodes) {
                shapes[slice] += shapeOf(node.get());
                // An island hangs directly under a root, which has no contour of its own, even
                // where it was found inside a pipe.
                EXPECT_FALSE(node->parent()->path());
            }
        }
        EXPECT_EQ(shapes, expected);
    }
}
