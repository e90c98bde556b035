// Cuts a placed mesh by the slice planes into directed segments, and chains those into curves.
//
// Seen from above, the solid lies on the left of every segment, so outer boundaries come out
// counter-clockwise and holes clockwise. Segments are coordinates on the mesh, and two triangles
// give bit for bit the same crossing of the edge that they share: chaining needs no tolerance.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Slicer/Sectioning/SlicePlanes.h"
#include "Weft/Buckets.h"
#include "Weft/Coord.h"

#include <optional>

namespace zoSLC {

// The segments of one slice: at most one for each triangle, by rising triangle id.
using SegmentList = std::vector<zoWFT::Segment>;
using CurveList = std::vector<hy::Reference<zoWFT::Curve>>;

// Sorts the triangles into slices once, after which any slices can be cut. The mesh must outlive
// it.
class Sectioner {
public:
    // A triangle with a corner that is not finite is left out.
    Sectioner(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
              const SlicePlanes& planes);

    // A bound on the number of the slice's segments.
    size_t triangleCount(int slice) const { return m_triangles.size(slice); }

    // The slices from `first` up to, not including, `end`; on all cores.
    std::vector<SegmentList> cut(int first, int end) const;

private:
    SegmentList cutSlice(int slice) const;
    std::optional<zoWFT::Segment> cutTriangle(zoWFT::FaceID face, double level) const;

    const zoWFT::Mesh& m_mesh;
    bool m_mirrored;
    std::vector<double> m_levels; // by vertex; see SlicePlanes::level
    zoWFT::Buckets m_triangles;   // by slice
};

// Replaces `segments` with those of all slices, and returns the number of slices.
int cutSectioningSegments(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& transform,
                          const hyLinear::Range3d& range, double interval,
                          std::vector<SegmentList>& segments);

// Replaces `curves` with one list for each list of segments; on all cores.
void mergeSectioningSegments(const zoWFT::Mesh* mesh, const std::vector<SegmentList>& segments,
                             std::vector<CurveList>& curves);

} // namespace zoSLC
