/*
 * Picks a parser by the file's extension, hands it all the bytes at once and tidies what it
 * returns. Parsers report bad content by throwing FormatError, which is turned here into an error
 * value that names the file. Writing goes the other way: the bodies are merged into one mesh,
 * formatted in memory and written in one call.
 */
#include "Prepare/MeshFiles/MeshFile.h"

#include "Keel/Containers.h"
#include "Keel/OS/AtomicFile.h"
#include "Keel/OS/FileBytes.h"
#include "Prepare/MeshFiles/Obj.h"
#include "Prepare/MeshFiles/Parsing.h"
#include "Prepare/MeshFiles/Stl.h"
#include "Prepare/MeshFiles/ThreeMf.h"

namespace zoPRP {
namespace {

using Parser = std::vector<NamedMesh> (*)(std::string_view bytes);

// Extensions are in lower case, as `parserFor` lowers the file's before it compares. STL and OBJ
// meshes start without a name and get the file's later.
constexpr std::pair<std::string_view, Parser> kFormats[] = {
    {"stl",
     [](std::string_view bytes) {
         return std::vector<NamedMesh>{{"", parseStl(bytes)}};
     }},
    {"obj",
     [](std::string_view bytes) {
         return std::vector<NamedMesh>{{"", parseObj(bytes)}};
     }},
    {"3mf", parse3mf},
};

Parser parserFor(const hyOS::Filename& file)
{
    const std::string extension = hyString::toLowerCase(hyString::asUTF8(file.baseSuffix()));
    for (const auto& [known, parser] : kFormats) {
        if (extension == known)
            return parser;
    }
    throw FormatError("only STL, OBJ and 3MF files can be imported");
}

hyUtil::Error failure(const hyOS::Filename& file, const char* cause)
{
    return {hyUtil::Error::kFailure,
            hyString::format("Cannot read %s: %s", file.utf8().c_str(), cause)};
}

} // namespace

hyUtil::Error readMeshFile(const hyOS::Filename& file, std::vector<NamedMesh>& meshes)
{
    meshes.clear();
    try {
        // Comes before reading, so that a file of another kind is refused without being loaded.
        const Parser parse = parserFor(file);
        hyOS::FileBytes bytes;
        if (hyUtil::Error error = bytes.read(file))
            return error;
        if (bytes.bytes().empty())
            return failure(file, "the file is empty");
        // Assigned only once the parser has returned, so a throw leaves the list as empty as it
        // was cleared above.
        meshes = parse(bytes.bytes());
    } catch (const FormatError& error) {
        return failure(file, error.what());
    } catch (const std::bad_alloc&) {
        return failure(file, "there is not enough memory");
    }

    // Must precede the test for an empty list, so that a file with nothing but empty meshes counts
    // as a failure.
    hy::eraseIf(meshes, [](const NamedMesh& named) { return named.mesh->maxTriangleID() == 0; });
    if (meshes.empty())
        return failure(file, "it holds no triangles");
    for (NamedMesh& named : meshes) {
        // Several unnamed meshes of one file all get the same name.
        if (named.name.empty())
            named.name = hyString::asUTF8(file.baseTrunk());
    }
    return {};
}

hyUtil::Error writeStlFile(const hyOS::Filename& file, const std::vector<zoWFT::PlacedMesh>& bodies)
{
    return hyOS::writeFile(file, formatStl(*zoWFT::combineMeshes(bodies)));
}

} // namespace zoPRP
