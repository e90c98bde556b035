/*
 * Runs Qhull once per call and copies its facets into plain records of point indices and normals.
 * One object holds the library's state and log for the length of a run; the facets may be read
 * only after a successful build, and must be copied before the object frees Qhull's memory.
 */
#include "Shapes/Topo/QhullFacets.h"

#include <libqhull_r/libqhull_r.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace hyGeom {
namespace {

class QhullRun {
public:
    QhullRun() { qh_zero(&m_state, m_log.get()); }
    ~QhullRun()
    {
        // Long blocks are freed first, then the short-memory pools. The log closes only after this
        // body, so Qhull can still write to it.
        int leftBlocks = 0, leftBytes = 0;
        qh_freeqhull(&m_state, !qh_ALL);
        qh_memfreeshort(&m_state, &leftBlocks, &leftBytes);
    }

    bool build(std::vector<double>& coordinates, int dimension, std::string command)
    {
        const int count = int(coordinates.size()) / dimension;
        // False leaves the coordinates owned by the caller, so they must outlive the run.
        return qh_new_qhull(&m_state, dimension, count, coordinates.data(), False, command.data(),
                            nullptr, m_log.get()) == qh_ERRnone;
    }

    std::vector<QhullFacet> facets()
    {
        std::vector<QhullFacet> result;
        // The list ends in a sentinel without a successor, which is no facet. Upper Delaunay
        // facets close the lifted hull from above and are not regions of the plane.
        for (facetT* facet = m_state.facet_list; facet && facet->next; facet = facet->next) {
            if (facet->upperdelaunay)
                continue;
            result.push_back({{}, {facet->normal[0], facet->normal[1], facet->normal[2]}});
            for (int i = 0, size = qh_setsize(&m_state, facet->vertices); i < size; ++i)
                result.back().points.push_back(
                    qh_pointid(&m_state, SETelemt_(facet->vertices, i, vertexT)->point));
        }
        return result;
    }

private:
    // Qhull explains degenerate input at length; here that is an expected result.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_log{std::fopen("/dev/null", "w"),
                                                          std::fclose};
    qhT m_state;
};

} // namespace

std::vector<QhullFacet> qhullFacets(std::vector<double> coordinates, int dimension,
                                    const std::string& options)
{
    if (coordinates.empty() || !std::all_of(coordinates.begin(), coordinates.end(),
                                            [](double c) { return std::isfinite(c); }))
        return {};
    QhullRun run;
    return run.build(coordinates, dimension, "qhull " + options) ? run.facets()
                                                                 : std::vector<QhullFacet>();
}

} // namespace hyGeom
