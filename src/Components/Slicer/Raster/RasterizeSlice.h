// Turns a contour tree into horizontal spans on a square grid, by the even-odd rule. Every path
// counts as a closed polygon, and neither its flags nor its place in the tree matter.
#pragma once

#include "Slicer/PathNode.h"

#include <functional>

namespace zoSLC {

class RasterizeSlice : public hy::ReferenceCount {
public:
    // Lines rise and spans run from left to right. Both columns belong to the span, so two spans
    // may share one. Nothing is clipped: lines and columns can be negative.
    using SpanReceiver = std::function<void(int line, int firstColumn, int lastColumn)>;

    // `origin` is the centre of column 0 on line 0. The root may be null, and must outlive this.
    RasterizeSlice(const PathNode* root, const hyLinear::Point& origin, float pixelSize,
                   SpanReceiver spans);

    void rasterize() const;

private:
    const PathNode* m_root;
    hyLinear::Point m_origin;
    float m_pixelSize;
    SpanReceiver m_spans;
};

} // namespace zoSLC
