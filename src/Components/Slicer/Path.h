// One contour of a slice.
#pragma once

#include "Keel/Linear/Range.h"
#include "Keel/Reference.h"

#include <vector>

namespace orvn::Chunkstore {
class WriteContext;
}

namespace zoSLC {

class Path : public hy::ReferenceCount {
public:
    // In the shared model frame. A closed path does not repeat its first point at the end.
    std::vector<hyLinear::PointFlt>& points() { return m_points; }
    const std::vector<hyLinear::PointFlt>& points() const { return m_points; }
    int size() const { return int(m_points.size()); }

    bool closed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }

    // True for an outer boundary or an island, false for a hole. Classification sets it.
    bool ccw() const { return m_ccw; }
    void setCcw(bool ccw) { m_ccw = ccw; }

    // The contour comes from support meshes alone.
    bool support() const { return m_support; }
    void setSupport(bool support) { m_support = support; }

    // Queues the path's head and then its points on the container.
    void writePB(orvn::Chunkstore::WriteContext& context) const;

private:
    std::vector<hyLinear::PointFlt> m_points;
    bool m_closed = false;
    bool m_ccw = false;
    bool m_support = false;
};

using PathList = std::vector<hy::Reference<Path>>;

// Empty for a path without points.
hyLinear::Range3d pathBoundingBox(const Path& path);

} // namespace zoSLC
