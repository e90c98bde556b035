// The height field of a placed model: a raster over its footprint, in which each pixel knows at
// which heights the vertical line through its centre enters and leaves the solid. Support builders
// ask it what would collide with the model.
//
// It answers in pixels: a shape collides when it does so over some pixel's centre. Coordinates are
// the printer's. Heights below the plate are stored as 0, and a query's height counts without its
// sign. A point on a top face is inside; one on a bottom face is outside.
//
// Once prepared, a field never changes, and any number of threads may query it.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Keel/Reference.h"
#include "Shapes/Mesh/MeshSequence.h"

#include <optional>
#include <vector>

namespace zoWFT {
class Mesh;
class Partition;
} // namespace zoWFT

namespace zoSLC {

class ZQuery;

class ZField : public hy::ReferenceCount {
public:
    // Without columns or rows, the field has no pixels and nothing collides.
    ZField(const hyLinear::Range3d& range, int nx, int ny);

    void rasterize(const hyGeom::RefMesh& mesh, const hyLinear::AffineMatrixFlt& placement);
    // Once, after the last mesh and before the first query. Unites overlapping bodies, and empties
    // the pixels over which the surface is not closed.
    void prepare();

    bool intersect(const ZQuery& primitive) const;
    bool intersect(const hyLinear::ParamLine& segment) const;
    // A horizontal disc, which is taken a little more than a pixel larger.
    bool intersect(const hyLinear::Circle2& disc, double z) const;
    bool intersect(const hyLinear::Point& point) const;

    bool testPoint(int column, int row, float z) const;
    bool testInterval(int column, int row, float zLow, float zHigh) const;

    // In these two, a radius of 0 stands for the point's own pixel.
    bool clearBelow(const hyLinear::Point& point, double radius) const;
    // The height of the lowest surface over the disc, or else the top of the range.
    double clearanceAbove(const hyLinear::Point2& point, double radius) const;

    // Where a line that starts inside the model has left it, within one unit of length; otherwise
    // its origin.
    hyLinear::Point escape(const hyLinear::Line& line) const;

    // Whether the point's pixel is in the grid. Truncation stretches the first column and row to
    // one pixel before the range.
    bool address(const hyLinear::Point& point, int& column, int& row) const;
    void position(int column, int row, double z, hyLinear::Point& centre) const;
    double pixelDiameter() const { return m_axes[0].pixelSize; }
    // Ascending in size: -z for a bottom, +z for a top.
    std::vector<float> samples(int column, int row) const;

private:
    struct Axis {
        Axis(const hyLinear::Range1d& extent, int pixels);

        // -1 or `count` for all that lies outside.
        int pixelOf(double coordinate) const;
        double centreOf(int pixel) const { return pixelSize * (pixel + 0.5) - offset; }
        float normalized(double coordinate) const;

        int count = 0;
        float offset = 0, inverseSize = 0, pixelSize = 0;
    };
    struct Crossing {
        size_t pixel;
        float height;
    };
    class Column;

    bool inGrid(int column, int row) const;
    size_t indexOf(int column, int row) const { return column + size_t(row) * m_axes[0].count; }
    // Both are empty outside the grid.
    Column columnAt(int column, int row) const;
    Column columnAt(const hyLinear::Point2& point) const;
    hyLinear::Point2 centreOf(int column, int row) const;
    hyGeom::MeshVertex inScanner(const hyLinear::Point& point) const;
    // Stops, and returns true, as soon as `test(const Column&)` does.
    template <class Test>
    bool anyColumnWithin(const hyLinear::Point2& centre, double radius, Test test) const;
    // The parameter of the first pixel along the segment that is inside, or outside, the model.
    std::optional<double> firstAlong(const hyLinear::ParamLine& segment, bool inside) const;

    hyLinear::Range3d m_range;
    Axis m_axes[2];
    std::vector<Crossing> m_crossings; // until `prepare`
    std::vector<float> m_heights;      // of all pixels, row by row
    std::vector<uint32_t> m_starts;    // in m_heights; one more than there are pixels
};

// `range` is the mesh's own, unplaced. Pixels are about twice `halfPixel` wide.
hy::Reference<ZField> createZField(const zoWFT::Mesh* mesh, const zoWFT::Partition* partition,
                                   const hyLinear::Range3d& range,
                                   const hyLinear::AffineMatrix& placement, double halfPixel);

} // namespace zoSLC
