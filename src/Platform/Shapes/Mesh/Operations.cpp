/*
 * Edits meshes in place or builds new ones, keeping vertex attributes lined up with the vertices
 * they belong to. meshConcatenate strings several operations together: it copies each placed mesh,
 * computes normals if another mesh has them, transforms the copy and appends it with shifted
 * indices. meshTransform, when it mirrors, and meshReverseWinding share reverseFaces, which leaves
 * normals to its callers and drops the triangle strips, so these must be computed again
 * afterwards.
 */
#include "Shapes/Mesh/Operations.h"

#include <algorithm>

using namespace hyLinear;

namespace hyGeom {
namespace {

void reverseFaces(CompactMesh& mesh)
{
    for (MeshTriangle& triangle : mesh.getTriangles())
        std::swap(triangle[1], triangle[2]);
    auto corner = mesh.getPolygonPoints().begin();
    for (const int size : mesh.getPolygonSizes()) {
        // Polygon corners lie end to end, so each run is reversed by itself: with sizes 3 and 4, 0
        // 1 2 3 4 5 6 becomes 2 1 0 6 5 4 3.
        std::reverse(corner, corner + size);
        corner += size;
    }
    mesh.getTriangleStrips().clear();
}

template <class T>
void append(std::vector<T>& to, const std::vector<T>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

void appendShifted(std::vector<int>& to, const std::vector<int>& from, int shift)
{
    for (const int index : from)
        to.push_back(index + shift);
}

template <std::size_t N>
void appendShifted(std::vector<std::array<int, N>>& to, const std::vector<std::array<int, N>>& from,
                   int shift)
{
    for (std::array<int, N> element : from) {
        for (int& index : element)
            index += shift;
        to.push_back(element);
    }
}

void appendMesh(CompactMesh& to, const CompactMesh& from)
{
    // Read before the vertices are appended: with 4 vertices present, a triangle 0, 1, 2 becomes
    // 4, 5, 6.
    const int shift = to.getNumVertices();
    append(to.getVertices(), from.getVertices());
    append(to.getNormals(), from.getNormals());
    append(to.getUVs(), from.getUVs());
    append(to.getColors(), from.getColors());
    appendShifted(to.getTriangles(), from.getTriangles(), shift);
    appendShifted(to.getPolygonPoints(), from.getPolygonPoints(), shift);
    append(to.getPolygonSizes(), from.getPolygonSizes());
    appendShifted(to.getLines(), from.getLines(), shift);
    appendShifted(to.getLineStripPoints(), from.getLineStripPoints(), shift);
    append(to.getLineStripLengths(), from.getLineStripLengths());
}

int copyVertex(const CompactMesh& from, int vertex, CompactMesh& to)
{
    to.getVertices().push_back(from.getVertices()[vertex]);
    if (from.hasNormals())
        to.getNormals().push_back(from.getNormals()[vertex]);
    if (from.hasUVs())
        to.getUVs().push_back(from.getUVs()[vertex]);
    if (from.hasColors())
        to.getColors().push_back(from.getColors()[vertex]);
    return to.getNumVertices() - 1;
}

} // namespace

std::vector<MeshTriangle> meshTriangulatedFaces(const CompactMesh& mesh)
{
    std::vector<MeshTriangle> triangles = mesh.getTriangles();
    const int* corners = mesh.getPolygonPoints().data();
    for (const int size : mesh.getPolygonSizes()) {
        // Five corners give 0 1 2, 0 2 3 and 0 3 4; fewer than three give nothing.
        for (int i = 2; i < size; ++i)
            triangles.push_back({corners[0], corners[i - 1], corners[i]});
        corners += size;
    }
    return triangles;
}

void meshComputeNormals(CompactMesh& mesh)
{
    std::vector<VectorFlt>& normals = mesh.getNormals();
    normals.assign(mesh.getNumVertices(), VectorFlt::zero);
    for (const MeshTriangle& triangle : meshTriangulatedFaces(mesh)) {
        // The vectors are added at full length, so a triangle of area 3 counts three times as much
        // as one of area 1.
        const VectorFlt area(meshAreaVector(mesh, triangle));
        for (const int vertex : triangle)
            normals[vertex] += area;
    }
    for (VectorFlt& normal : normals)
        normal.normalize();
}

void meshComputeTriangleNormals(CompactMesh& mesh)
{
    mesh.getTriangleNormals().clear();
    for (const MeshTriangle& triangle : mesh.getTriangles())
        mesh.getTriangleNormals().emplace_back(Normal(meshAreaVector(mesh, triangle)));
}

void meshTransform(CompactMesh& mesh, const AffineMatrixFlt& matrix)
{
    if (matrix == AffineMatrixFlt::Identity)
        return;
    for (MeshVertex& vertex : mesh.getVertices())
        vertex = vertex * matrix;

    // An uneven scale would tilt normals off their surface if they were carried like positions, so
    // they have a matrix of their own.
    const AffineMatrixFlt normalMatrix = matrix.normalMatrix();
    for (auto* normals : {&mesh.getNormals(), &mesh.getTriangleNormals()}) {
        for (VectorFlt& normal : *normals)
            normal = NormalFlt(normal * normalMatrix);
    }
    // Mirroring turns counter-clockwise corners clockwise, and reversing them restores the order.
    if (matrix.determinant() < 0)
        reverseFaces(mesh);
}

void meshReverseWinding(CompactMesh& mesh)
{
    reverseFaces(mesh);
    for (auto* normals : {&mesh.getNormals(), &mesh.getTriangleNormals()}) {
        for (VectorFlt& normal : *normals)
            normal = -normal;
    }
}

void meshConcatenate(const MeshArrangement& arrangement, CompactMesh& result)
{
    const bool needsNormals =
        std::any_of(arrangement.begin(), arrangement.end(),
                    [](const MeshPlacement& placed) { return placed.mesh->hasNormals(); });
    // The join is built apart and swapped in last, so `result` may itself be one of the placed
    // meshes.
    CompactMesh joined, piece;
    for (const auto& [matrix, mesh] : arrangement) {
        piece = *mesh;
        if (needsNormals && !piece.hasNormals())
            meshComputeNormals(piece);
        meshTransform(piece, matrix);
        appendMesh(joined, piece);
    }
    // A mesh without them leaves the array short: 4 vertices with and 3 without give 4 entries for
    // 7 vertices.
    if (joined.getUVs().size() != joined.getVertices().size())
        joined.getUVs().clear();
    if (joined.getColors().size() != joined.getVertices().size())
        joined.getColors().clear();
    result.swap(joined);
}

std::vector<hy::Reference<CompactMesh>> meshSplit(const CompactMesh& mesh, int maxVertices)
{
    struct Copy {
        const CompactMesh* piece = nullptr;
        int index = 0;
    };
    // Holds, for each source vertex, the last piece it was copied to. A new piece puts every entry
    // out of date through the pointer comparison alone, with nothing to clear.
    std::vector<Copy> latestCopies(mesh.getNumVertices());
    std::vector<hy::Reference<CompactMesh>> pieces;
    CompactMesh* piece = nullptr;
    const auto isMissing = [&](int vertex) { return latestCopies[vertex].piece != piece; };

    for (MeshTriangle triangle : mesh.getTriangles()) {
        // With a limit of 4 and 3 vertices present, a triangle that shares two of them fits, and
        // one that shares none starts a new piece. The null test comes first, because a null piece
        // equals the blank entries and no vertex would seem missing.
        if (!piece ||
            piece->getNumVertices() + std::count_if(triangle.begin(), triangle.end(), isMissing) >
                maxVertices)
            piece = pieces.emplace_back(hy::make<CompactMesh>()).get();
        for (int& vertex : triangle) {
            if (isMissing(vertex))
                latestCopies[vertex] = {piece, copyVertex(mesh, vertex, *piece)};
            vertex = latestCopies[vertex].index;
        }
        piece->getTriangles().push_back(triangle);
    }
    return pieces;
}

} // namespace hyGeom
