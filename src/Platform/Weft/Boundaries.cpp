/*
 * Gathers the half-edges of a face set whose twin is missing or lies outside it, then chains them
 * into closed loops by turning about each edge's end vertex. The two public functions differ only
 * in their faces and their test of membership.
 */
#include "Weft/Boundaries.h"

#include <set>

namespace zoWFT {
namespace {

template <class Faces, class IsMember>
hy::Reference<Boundaries> traceLoops(const Mesh& mesh, const Faces& faces, IsMember isMember)
{
    const auto isBoundary = [&](EdgeID edge) {
        const EdgeID twin = mesh.findEdgeTwin(edge);
        return !twin.isValid() || !isMember(twin.face);
    };
    // Turns about the edge's end, within the set, up to the next edge that bounds it.
    const auto following = [&](EdgeID edge) {
        // The next edge starts where this one ends. While it is an inner edge, its twin ends at
        // that vertex, so the twin's next edge starts there again, one triangle further round.
        for (edge = edge.next(); !isBoundary(edge);)
            edge = mesh.findEdgeTwin(edge).next();
        return edge;
    };

    // Ordered, so that taking the first element starts each loop at its lowest edge.
    std::set<EdgeID> waiting;
    for (FaceID face : faces) {
        for (uint32_t index = 0; index < 3; ++index) {
            if (isBoundary({face, index}))
                waiting.insert({face, index});
        }
    }

    std::vector<Boundaries::Loop> loops;
    while (!waiting.empty()) {
        Boundaries::Loop& loop = loops.emplace_back();
        // Erasing doubles as the end test: back at the starting edge, erase finds nothing and
        // returns 0.
        for (EdgeID edge = *waiting.begin(); waiting.erase(edge); edge = following(edge))
            loop.push_back(edge);
    }
    return hy::make<Boundaries>(std::move(loops));
}

} // namespace

hy::Reference<Boundaries> computeSubsetBoundaries(const Mesh* mesh, const FaceSet& faces)
{
    return traceLoops(*mesh, faces, [&](FaceID face) { return faces.count(face) != 0; });
}

hy::Reference<Boundaries> computeBoundaries(const Mesh* mesh)
{
    return traceLoops(*mesh, mesh->triangles(), [](FaceID) { return true; });
}

} // namespace zoWFT
