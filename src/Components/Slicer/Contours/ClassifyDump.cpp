/*
 * Builds the source of a unit test in memory, with one block for each contour, and writes it in a
 * single call. Both entry points reduce their input to a list of borrowed `Path` pointers, so the
 * paths must stay alive until the call returns.
 */
#include "Slicer/Contours/ClassifyDump.h"

#include "Keel/OS/AtomicFile.h"

namespace zoSLC {
namespace {

using hyString::format;

std::string sourceText(const Path& path)
{
    // Each path is written inside braces of its own, so that `p1` and `coords` can be declared
    // again for the next one.
    std::string text = "{\n"
                       "zoSLC::Path_H p1 = new zoSLC::Path; \n"
                       "hy::vector <hyLinear::PointFlt>& coords = p1->coords();\n";
    text += format("coords.resize(%d);\n", path.size());
    for (int i = 0; i < path.size(); ++i) {
        const hyLinear::PointFlt& point = path.points()[i];
        // With 24 decimals a float of magnitude 0.5 or more is written exactly, since its last bit
        // is worth at least 2^-24.
        text += format("coords[%d] = hyLinear::PointFlt(%0.24f,%0.24f,%0.24f); \n", i, point.x,
                       point.y, point.z);
    }
    text += format("p1->setClosed(%s);\n", path.closed() ? "true" : "false");
    text += format("p1->setCcw(%s);\n", path.ccw() ? "true" : "false");
    return text + "sl.push_back(p1);\n}\n";
}

void writeTest(const std::vector<const Path*>& paths, const hyOS::Filename& fileName)
{
    std::string text = "HY_UNITTEST( testPathsClassify ) \n{ \nhy::vector<Path_H> sl;\n";
    for (const Path* path : paths)
        text += sourceText(*path);
    text += format("hyUnitTestAssertEqual( sl.size(), %zu );\n", paths.size());
    text += "PathNode_H tree = zoSLC::classifyPaths( sl );\n}\n";
    hyOS::writeFile(fileName, text);
}

} // namespace

void turnClassifyPathsUnitTest(const PathList& paths, const hyOS::Filename& fileName)
{
    std::vector<const Path*> listed;
    for (const auto& path : paths)
        listed.push_back(path.get());
    writeTest(listed, fileName);
}

void turnClassifyPathsUnitTest(const hy::Reference<PathNode>& tree, const hyOS::Filename& fileName)
{
    std::vector<const Path*> contours;
    forEachContour(tree.get(), [&](const Path& path) { contours.push_back(&path); });
    writeTest(contours, fileName);
}

} // namespace zoSLC
