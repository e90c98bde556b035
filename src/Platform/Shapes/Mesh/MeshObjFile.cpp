/*
 * Parses an OBJ file through tinyobjloader and lays its faces out as meshes whose triangles share
 * no vertices. LoadObj calls back into Companions for material libraries, and the same object
 * later finds the textures, so both follow one rule on paths. Materials are stored before the
 * shapes, since appendShape looks up their textures to decide on texture coordinates. An index out
 * of range makes the append helpers return false up the chain, and the model built so far is
 * thrown away.
 */
#include "Shapes/Mesh/MeshObjFile.h"

#include "Shapes/Mesh/Operations.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace hyGeom {
namespace {

// Finds the files that a model names, and reads the material libraries among them.
class Companions : public tinyobj::MaterialReader {
public:
    Companions(fs::path directory, const fs::path& root)
        : m_directory(std::move(directory)), m_root(canonical(root))
    {}

    // Empty unless the name leads to a file under the root, with links followed.
    fs::path resolve(const std::string& name) const
    {
        const fs::path path = canonical(m_directory / name);
        // With root /models, /models/a/b.png gives a/b.png and /other/b.png gives ../other/b.png.
        // A path that did not resolve is empty and fails one of the tests below.
        const fs::path fromRoot = path.lexically_relative(m_root);
        std::error_code error;
        const bool isInside = !fromRoot.empty() && *fromRoot.begin() != "..";
        return isInside && fs::is_regular_file(path, error) ? path : fs::path();
    }

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* indices, std::string* warning,
                    std::string* error) override
    {
        std::ifstream library(resolve(name));
        if (!library)
            return false;
        tinyobj::LoadMtl(indices, materials, &library, warning, error);
        return true;
    }

private:
    static fs::path canonical(const fs::path& path)
    {
        std::error_code error;
        return fs::canonical(path, error);
    }

    fs::path m_directory;
    fs::path m_root;
};

// Appends element `index` of an array that holds the coordinates of its elements end to end.
template <class T>
bool appendElement(std::vector<T>& to, const std::vector<tinyobj::real_t>& coordinates, int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge number. Nine coordinates
    // of three-dimensional elements allow indices 0 to 2.
    if (index < 0 || std::size_t(index) >= coordinates.size() / T::kDimension)
        return false;
    T& element = to.emplace_back();
    for (int axis = 0; axis < T::kDimension; ++axis)
        element[axis] = coordinates[std::size_t(index) * T::kDimension + axis];
    return true;
}

bool appendTriangle(CompactMesh& mesh, const tinyobj::attrib_t& arrays,
                    const tinyobj::index_t* corners, bool textured)
{
    constexpr int kAbsent = -1;
    const int first = mesh.getNumVertices();
    mesh.getTriangles().push_back({first, first + 1, first + 2});
    for (int i = 0; i < 3; ++i) {
        if (!appendElement(mesh.getVertices(), arrays.vertices, corners[i].vertex_index))
            return false;
    }

    // Needs all three positions, which is why they are appended in a loop of their own. Corners
    // that name no normal take this one.
    const hyLinear::Normal faceNormal = meshAreaVector(mesh, mesh.getTriangles().back());
    for (int i = 0; i < 3; ++i) {
        if (corners[i].normal_index == kAbsent)
            mesh.getNormals().emplace_back(faceNormal);
        else if (!appendElement(mesh.getNormals(), arrays.normals, corners[i].normal_index))
            return false;

        if (!textured)
            continue;
        // A blank entry keeps texture coordinates in step with the vertices when just some corners
        // have them.
        if (corners[i].texcoord_index == kAbsent)
            mesh.getUVs().emplace_back();
        else if (!appendElement(mesh.getUVs(), arrays.texcoords, corners[i].texcoord_index))
            return false;
    }
    return true;
}

bool appendShape(MeshObjFile& model, const tinyobj::attrib_t& arrays, const tinyobj::shape_t& shape)
{
    const std::vector<int>& materials = shape.mesh.material_ids;
    // The loop below reads three indices for each material entry, so the counts must agree.
    if (shape.mesh.indices.size() != 3 * materials.size())
        return false;
    for (std::size_t face = 0; face < materials.size(); ++face) {
        const int material = materials[face];
        // A group ends where the material changes, so faces with materials 0, 0, 1, 0 make three
        // groups, two of them with material 0.
        if (face == 0 || material != materials[face - 1])
            model.groups.push_back({shape.name, material, hy::make<CompactMesh>()});
        // kNoMaterial is negative and must be ruled out before it indexes the materials. The
        // answer is the same for a whole group, so its mesh has texture coordinates for every
        // vertex or for none.
        const bool textured =
            material != MeshObjFile::kNoMaterial && !model.materials[material].texture.empty();
        if (!appendTriangle(*model.groups.back().mesh, arrays, &shape.mesh.indices[3 * face],
                            textured))
            return false;
    }
    return true;
}

} // namespace

bool meshReadObj2(const hyOS::Filename& path, const hyOS::Filename& root, MeshObjFile& model)
{
    model = {};
    Companions companions(fs::path(path.utf8()).parent_path(), root.utf8());
    std::ifstream file(path.utf8());
    tinyobj::attrib_t arrays;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning, error;
    // A read error can look like the end of the file to the parser, so the stream is asked again
    // afterwards.
    if (!file ||
        !tinyobj::LoadObj(&arrays, &shapes, &materials, &warning, &error, &file, &companions) ||
        file.bad())
        return false;

    for (const tinyobj::material_t& material : materials) {
        const auto& [red, green, blue] = material.diffuse;
        model.materials.push_back({material.name,
                                   {red, green, blue, 1},
                                   companions.resolve(material.diffuse_texname).string()});
    }
    const bool isSound =
        std::all_of(shapes.begin(), shapes.end(), [&](const tinyobj::shape_t& shape) {
            return appendShape(model, arrays, shape);
        });
    if (!isSound)
        model = {};
    return isSound;
}

} // namespace hyGeom
