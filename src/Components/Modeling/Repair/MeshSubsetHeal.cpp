/*
 * Repairs a mesh together with its subsets, their texture coordinates and their names. `heal` runs
 * its stages in a fixed order: delete bad triangles, drop empty subsets, orient the triangles,
 * remove vertices that no triangle uses, and on request give tiny subsets to a neighbour. Subsets,
 * coordinates and names are parallel lists, so deleteSubsets compacts all three by one remap.
 * Deleting triangles or vertices renumbers them, so the subsets are then rebuilt through
 * replaceSubset, which carries the coordinates along.
 */
#include "Modeling/Repair/MeshSubsetHeal.h"

#include "Keel/Containers.h"
#include "Keel/OS/AppOutput.h"
#include "Keel/OS/StopWatch.h"
#include "Shapes/Mesh/MeshCharacteristics.h"
#include "Shapes/Mesh/Orientation.h"

#include <cstdio>
#include <optional>

using namespace hyGeom;
using hyLinear::Point2Flt;

namespace hyModeling {
namespace {

constexpr int kMaxCleaningPasses = 10;
constexpr int kNoOwner = -1;

hyOS::AppOutputStream& out()
{
    return hyOS::AppOutput::getInstance();
}

// The time since the last lap, as text.
std::string lap(hyOS::StopWatch& watch)
{
    const double seconds = watch.clear();
    watch.start();
    return out().elapsed(seconds);
}

bool isMicro(const MeshSubset& subset)
{
    return subset.getNumTriangles() == 1 || subset.getNumTriangles() == 2;
}

// The triangles to delete in one pass; none when the mesh is clean.
std::optional<BitVector> findBadTriangles(const CompactMesh& mesh)
{
    MeshCharacteristics checker(mesh);
    BitVector bad(mesh.getNumTriangles());
    const auto mark = [&](const auto& triangles) {
        for (const int triangle : triangles)
            bad[triangle] = true;
    };

    // The manifold check waits for a pass in which this one finds nothing, so a mesh that fails
    // both may take several passes.
    if (!checker.checkTopoGoodTriangles()) {
        const auto& [duplicates, repeatedIndex, zeroArea] = checker.getDuplicateTrisResult();
        std::puts("fixing topo-good triangles check");
        std::printf("dupes: %d, topoD: %d, geomD: %d\n", int(duplicates.size()),
                    int(repeatedIndex.size()), int(zeroArea.size()));
        mark(duplicates);
        mark(repeatedIndex);
        mark(zeroArea);
        return bad;
    }
    if (checker.checkManifold())
        return std::nullopt;

    std::puts("fixing non-manifold edges");
    const MeshAdjTris adjTris = meshAdjTris(mesh);
    // The triangles around both ends go, not just those on the edge itself.
    for (const auto& [from, to] : checker.getManifoldResult()) {
        mark(adjTris[from]);
        mark(adjTris[to]);
    }
    return bad;
}

// The first entry for a vertex counts. Looking up one that a short list leaves out gives (0, 0).
std::unordered_map<int, Point2Flt> uvsByVertex(const MeshSubset& subset,
                                               const MeshSubsetHeal::UVList& uvs)
{
    std::unordered_map<int, Point2Flt> byVertex;
    for (std::size_t i = 0; i < std::min(uvs.size(), subset.getVertices().size()); ++i)
        byVertex.emplace(subset.getVertices()[i], uvs[i]);
    return byVertex;
}

// How many edges the subset shares with each other subset.
std::map<int, int> countLinks(const MeshSubset& subset, const MeshTriAdjTris& adjacency,
                              const std::vector<int>& owners)
{
    std::map<int, int> links;
    for (const int triangle : subset.getTriangles()) {
        for (int edge = 0; edge < 3; ++edge) {
            const int across = adjacency.neighbour(triangle, edge);
            // A lone triangle with two edges along subset 4 and one along subset 7 gives {4: 2, 7:
            // 1}. Open edges, triangles without a subset and the subset's own triangles are not
            // counted.
            if (across != MeshTriAdjTris::kOpen && owners[across] != kNoOwner &&
                !hy::contains(subset.getTriangles(), across))
                ++links[owners[across]];
        }
    }
    return links;
}

} // namespace

// Keeps references, so the four arguments must outlive the object and are changed in place. The
// last three need an entry for each subset, though a coordinate list may itself be empty.
MeshSubsetHeal::MeshSubsetHeal(CompactMesh& mesh, std::vector<hy::Reference<MeshSubset>>& subsets,
                               std::vector<UVList>& uvs, std::vector<hyString::IString>& names)
    : m_mesh(mesh), m_subsets(subsets), m_uvs(uvs), m_names(names)
{}

bool MeshSubsetHeal::heal(bool mergeMicroSubsets)
{
    hyOS::StopWatch watch;
    watch.start();
    removeBadTriangles();
    // The deletion above can leave a subset without triangles.
    deleteSubsets(findEmptySubsets());
    out()(0, "remove bad tris: %s\n", lap(watch).c_str());

    // On failure the deletions made so far stay in effect.
    if (!orientTriangles())
        return false;
    out()(0, "orientedness check: %s\n", lap(watch).c_str());

    // Comes after the deletion of triangles, which can leave vertices that nothing uses.
    removeUnusedVertices();
    std::puts("Rmoved all Unused Vertices ");
    out()(0, "remove unused verts: %s\n", lap(watch).c_str());

    if (mergeMicroSubsets) {
        // A statement of its own, so that the lap below includes the merging; function arguments
        // have no fixed order of evaluation.
        const int numMerged = mergeAllMicroSubsets();
        out()(0, "Micro subset merge [%s] [%d] \n", lap(watch).c_str(), numMerged);
    }
    return true;
}

void MeshSubsetHeal::removeBadTriangles()
{
    // Deleting triangles can bring out further bad ones, hence the repeats. After the last pass
    // the mesh is not checked again.
    for (int pass = 0; pass < kMaxCleaningPasses; ++pass) {
        const std::optional<BitVector> bad = findBadTriangles(m_mesh);
        if (!bad)
            return;
        deleteTriangles(*bad);
    }
}

void MeshSubsetHeal::deleteTriangles(const BitVector& doomed)
{
    Remap triangleRemap, sameVertices;
    triangleRemap.setDeleteMap(doomed);
    // Vertices keep their numbers here, so replaceSubset gets an identity map for them.
    sameVertices.setSequential(m_mesh.getNumVertices());
    triangleRemap.compact(m_mesh.getTriangles());
    m_mesh.modified(MeshModification::Topology);
    for (int i = 0; i < int(m_subsets.size()); ++i)
        replaceSubset(i, makeSubsetCompact(m_mesh, *m_subsets[i], triangleRemap), sameVertices);
}

std::vector<int> MeshSubsetHeal::findEmptySubsets() const
{
    std::vector<int> empty;
    for (int i = 0; i < int(m_subsets.size()); ++i) {
        if (m_subsets[i]->getNumVertices() == 0 || m_subsets[i]->getNumTriangles() == 0)
            empty.push_back(i);
    }
    return empty;
}

void MeshSubsetHeal::deleteSubsets(const std::vector<int>& list)
{
    if (list.empty())
        return;
    // One bit for each subset, so an index that is listed twice does no harm.
    BitVector doomed(m_subsets.size());
    for (const int index : list)
        doomed[index] = true;

    Remap remap;
    remap.setDeleteMap(doomed);
    remap.compact(m_subsets);
    remap.compact(m_uvs);
    remap.compact(m_names);
    out()("%d subsets remain.\n", remap.newCount());
}

bool MeshSubsetHeal::orientTriangles()
{
    const MeshTriAdjTris adjacency = meshTriAdjTris(m_mesh);
    // Returns before the mesh is marked as modified, as nothing has changed.
    if (meshOriented(m_mesh, adjacency))
        return true;
    if (!meshMakeOriented(m_mesh, adjacency))
        return false;
    m_mesh.modified(MeshModification::Topology);
    return true;
}

void MeshSubsetHeal::removeUnusedVertices()
{
    // Starts with every vertex marked and clears the corners of triangles. Being listed in a
    // subset does not keep a vertex.
    BitVector unused(m_mesh.getNumVertices(), true);
    for (const MeshTriangle& triangle : m_mesh.getTriangles()) {
        for (const int vertex : triangle)
            unused[vertex] = false;
    }
    Remap vertexRemap, sameTriangles;
    vertexRemap.setDeleteMap(unused);
    // Five vertices of which two are unused give 5 - 3 = 2.
    const int numUnused = vertexRemap.oldCount() - vertexRemap.newCount();
    if (numUnused == 0)
        return;

    sameTriangles.setSequential(m_mesh.getNumTriangles());
    for (int i = 0; i < int(m_subsets.size()); ++i) {
        const int numUVs = int(m_uvs[i].size()), numVertices = m_subsets[i]->getNumVertices();
        if (numUVs != 0 && numUVs != numVertices)
            std::printf("uvs size: %d ::: %d \n", numUVs, numVertices);
        replaceSubset(i, makeSubsetCompact(*m_subsets[i], vertexRemap, sameTriangles), vertexRemap);
    }

    out()(0, "Removing unused Mesh vertices (%d verts) \n", numUnused);
    m_mesh.compactVertices(vertexRemap);
    for (MeshTriangle& triangle : m_mesh.getTriangles()) {
        for (int& vertex : triangle)
            vertex = vertexRemap[vertex];
    }
    m_mesh.modified(MeshModification::Topology);
}

// Each vertex of the replacement keeps the texture coordinates that it had under its old index.
void MeshSubsetHeal::replaceSubset(int index, hy::Reference<MeshSubset> replacement,
                                   const Remap& vertexRemap)
{
    // The old coordinates follow the old subset's vertex order, so that subset is overwritten
    // last. A list that was not empty ends up with one entry for each vertex of the replacement,
    // (0, 0) where none was known; an empty list stays empty.
    if (UVList& uvs = m_uvs[index]; !uvs.empty()) {
        std::unordered_map<int, Point2Flt> byNewIndex;
        for (const auto& [vertex, uv] : uvsByVertex(*m_subsets[index], uvs))
            byNewIndex[vertexRemap[vertex]] = uv;
        uvs.clear();
        for (const int vertex : replacement->getVertices())
            uvs.push_back(byNewIndex[vertex]);
    }
    m_subsets[index] = std::move(replacement);
}

int MeshSubsetHeal::mergeAllMicroSubsets()
{
    // Merging moves triangles between subsets and leaves the mesh alone, so one adjacency serves
    // all passes.
    const MeshTriAdjTris adjacency = meshTriAdjTris(m_mesh);
    // One merge can make another possible. A triangle with one edge on a large subset and one on a
    // micro neighbour has 1 link to the large one, which is too few; once that neighbour has been
    // absorbed there, it has 2. A pass that merges anything deletes at least one subset, so the
    // loop ends.
    for (int total = 0;;) {
        const std::vector<int> merged = mergeMicroSubsets(adjacency);
        if (merged.empty())
            return total;
        deleteSubsets(merged);
        total += int(merged.size());
    }
}

// Returns the subsets that were given away, each once for every neighbour that took it.
std::vector<int> MeshSubsetHeal::mergeMicroSubsets(const MeshTriAdjTris& adjacency)
{
    // Built anew in each pass, since deleteSubsets renumbers the subsets.
    std::vector<int> owners(m_mesh.getNumTriangles(), kNoOwner), microSubsets;
    for (int i = 0; i < int(m_subsets.size()); ++i) {
        for (const int triangle : m_subsets[i]->getTriangles())
            owners[triangle] = i;
        if (isMicro(*m_subsets[i]))
            microSubsets.push_back(i);
    }
    out()(0, "%d[%d] microsobsets found\n", int(microSubsets.size()), int(m_subsets.size()));
    if (microSubsets.empty())
        return {};

    std::vector<int> merged;
    std::map<int, std::vector<int>> donorsByReceiver;
    for (const int micro : microSubsets) {
        for (const auto& [owner, numLinks] : countLinks(*m_subsets[micro], adjacency, owners)) {
            // One triangle needs at least 2 edges on the neighbour, two triangles need 3. A
            // receiver is never micro, so it is never a donor in the same pass, and `absorb` finds
            // its donors unchanged.
            if (numLinks > m_subsets[micro]->getNumTriangles() && !isMicro(*m_subsets[owner])) {
                donorsByReceiver[owner].push_back(micro);
                merged.push_back(micro);
            }
        }
    }
    out()(0, "[%d] microsubsets trivally merged with a neighbouring subset.\n", int(merged.size()));

    for (const auto& [receiver, donors] : donorsByReceiver)
        absorb(receiver, donors);
    return merged;
}

// The receiver takes the donors' triangles, and those of their corners that it does not have yet.
void MeshSubsetHeal::absorb(int receiver, const std::vector<int>& donors)
{
    // New vertices go to the end, so the coordinates that the receiver already has stay in line
    // with its vertices.
    std::vector<int> vertices = m_subsets[receiver]->getVertices();
    std::vector<int> triangles = m_subsets[receiver]->getTriangles();
    std::unordered_set<int> listed(vertices.begin(), vertices.end());
    UVList& uvs = m_uvs[receiver];

    for (const int donor : donors) {
        auto donorUVs = uvsByVertex(*m_subsets[donor], m_uvs[donor]);
        for (const int triangle : m_subsets[donor]->getTriangles()) {
            triangles.push_back(triangle);
            for (const int vertex : m_mesh.getTriangles()[triangle]) {
                if (!listed.insert(vertex).second)
                    continue;
                vertices.push_back(vertex);
                // A receiver without coordinates stays without, whatever its donors have.
                if (!uvs.empty()) {
                    // Also fills up a list that was too short: with 5 vertices, 3 coordinates and
                    // one new vertex it grows to 6, and the new entry is the last.
                    uvs.resize(vertices.size());
                    uvs.back() = donorUVs[vertex];
                }
            }
        }
    }
    std::sort(triangles.begin(), triangles.end());
    m_subsets[receiver] = hy::make<MeshSubset>(std::move(vertices), std::move(triangles));
}

} // namespace hyModeling
