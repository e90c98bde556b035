/*
 * Turns the bytes of a 3MF archive into one combined mesh per build item. Package's constructor
 * finds the root model's path; readBuildItems then loads models on demand through modelAt, while
 * collectBodies walks each item's tree of components, multiplying transforms on the way down and
 * gathering the placed meshes. The counters run on across all items, so the bounds hold for the
 * file as a whole. A broken bound or a missing object throws FormatError.
 */
#include "Prepare/MeshFiles/ThreeMf.h"

#include "Prepare/MeshFiles/Parsing.h"
#include "Prepare/MeshFiles/ThreeMfModel.h"
#include "Prepare/MeshFiles/XmlStream.h"
#include "Prepare/MeshFiles/ZipPackage.h"

#include <set>

namespace zoPRP {
namespace {

using hyLinear::AffineMatrix;

// These bound what one file becomes, with `kMaxPlacedObjects`.
constexpr int kMaxNesting = 32;
constexpr size_t kMaxCopiedTriangles = 20'000'000;
// Each build item's mesh takes its object's name. Real names run to some bytes, and real plates to
// some hundred items; many items of one long name are refused rather than copy it without end.
constexpr size_t kMaxCopiedNameBytes = 64 << 20;

// The XML of one file, read as it is unpacked.
XmlStream xmlOf(ZipPart& part)
{
    // The stream keeps a reference to `part`, so the part must outlive it and stay where it is.
    return XmlStream([&part](char* buffer, size_t size) { return part.read(buffer, size); });
}

class Package {
public:
    explicit Package(std::string_view bytes) : m_archive(bytes)
    {
        ZipPart relationships = m_archive.open("_rels/.rels");
        XmlStream xml = xmlOf(relationships);
        m_rootPath = findRootModel(xml);
    }

    std::vector<NamedMesh> readBuildItems();

private:
    const ThreeMfModel& modelAt(const std::string& path);
    const ThreeMfModel::Object& objectOf(const ThreeMfModel::Instance& instance);
    void collectBodies(const ThreeMfModel::Instance& instance, const AffineMatrix& outer, int depth,
                       std::vector<zoWFT::PlacedMesh>& bodies);

    ZipPackage m_archive;
    std::string m_rootPath;
    std::map<std::string, ThreeMfModel> m_models; // by their paths, in lower case
    // Compared by address; `m_models` keeps the meshes alive, so no address comes back for another
    // mesh.
    std::set<const zoWFT::Mesh*> m_placedMeshes;
    size_t m_instancesRead = 0; // build items and components, in all documents
    size_t m_placedObjects = 0;
    size_t m_copiedTriangles = 0;
};

std::vector<NamedMesh> Package::readBuildItems()
{
    // All limits are checked before any mesh is copied.
    const std::vector<ThreeMfModel::Instance>& items = modelAt(m_rootPath).buildItems;
    std::vector<std::vector<zoWFT::PlacedMesh>> bodies(items.size());
    size_t nameBytes = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        collectBodies(items[i], AffineMatrix::Identity, 0, bodies[i]);
        // Counted for each item, even if items share an object: with a name of 1,000 bytes, the
        // 67,109th item passes the bound.
        nameBytes += objectOf(items[i]).name.size();
        if (nameBytes > kMaxCopiedNameBytes)
            throw tooManyCopies();
    }

    std::vector<NamedMesh> meshes;
    for (size_t i = 0; i < items.size(); ++i)
        meshes.push_back({objectOf(items[i]).name, zoWFT::combineMeshes(bodies[i])});
    return meshes;
}

const ThreeMfModel& Package::modelAt(const std::string& path)
{
    const std::string key = hyString::toLowerCase(path);
    auto model = m_models.find(key);
    if (model == m_models.end()) {
        ZipPart part = m_archive.open(path);
        XmlStream xml = xmlOf(part);
        // A map leaves its elements in place as others are added, so references to earlier models
        // stay valid while components load further ones.
        model = m_models.emplace(key, ThreeMfModel(path, xml, m_instancesRead)).first;
    }
    return model->second;
}

const ThreeMfModel::Object& Package::objectOf(const ThreeMfModel::Instance& instance)
{
    const auto& objects = modelAt(*instance.modelPath).objects;
    const auto object = objects.find(instance.objectID);
    if (object == objects.end())
        throw FormatError("object " + std::to_string(instance.objectID) + " is not there");
    return object->second;
}

void Package::collectBodies(const ThreeMfModel::Instance& instance, const AffineMatrix& outer,
                            int depth, std::vector<zoWFT::PlacedMesh>& bodies)
{
    // An item's own object is at depth 0, so 33 levels pass, and a cycle ends at depth 33 at the
    // latest.
    if (depth > kMaxNesting)
        throw FormatError("its components contain themselves or are nested too deeply");
    const ThreeMfModel::Object& object = objectOf(instance);
    // Only repeats count: a mesh of 1,000,000 triangles adds nothing at first, reaches the bound
    // at its 21st placement and is refused at the 22nd.
    if (object.mesh && !m_placedMeshes.insert(object.mesh.get()).second)
        m_copiedTriangles += object.mesh->maxTriangleID();
    if (++m_placedObjects > kMaxPlacedObjects || m_copiedTriangles > kMaxCopiedTriangles)
        throw tooManyCopies();

    // Points multiply from the left, so the instance's own transform applies first, then those
    // around it.
    const AffineMatrix placement = instance.transform * outer;
    if (object.mesh && object.mesh->maxTriangleID() > 0) {
        // An affine placement keeps every vertex within the hull of the eight placed corners, so
        // these stand in for all vertices.
        for (int corner = 0; corner < 8; ++corner)
            checkedPoint(object.mesh->getBoundingBox().corner(corner) * placement);
        bodies.push_back({object.mesh, placement});
    }
    for (const ThreeMfModel::Instance& component : object.components)
        collectBodies(component, placement, depth + 1, bodies);
}

} // namespace

std::vector<NamedMesh> parse3mf(std::string_view bytes)
{
    return Package(bytes).readBuildItems();
}

} // namespace zoPRP
