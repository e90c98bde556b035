/*
 * Turns meshes into sorted surface heights per pixel and answers collision queries from them.
 * `rasterize` collects signed crossings at the pixels that a triangle covers; `prepare` groups
 * them by pixel, merges overlapping shells and packs the result into `m_heights`, with `m_starts`
 * marking where each pixel's run begins. Queries take a `Column`, a view of one such run, and
 * count the surfaces below a height: an odd count means inside. Before `prepare` the columns are
 * empty, so queries find nothing.
 */
#include "Slicer/Supports/Collision/ZField.h"

#include "Shapes/Spatial/ScanConverter.h"
#include "Slicer/Supports/Collision/ZQuery.h"
#include "Weft/Buckets.h"
#include "Weft/Partition.h"

namespace zoSLC {
namespace {

using namespace hyLinear;

// Shapes are widened by this much, so that none slips between the pixels' centres.
constexpr double kMargin = 1.1; // pixels

bool isTop(float height)
{
    // The sign bit tells -0 from +0, so a surface on the plate still counts as a bottom or a top.
    return !std::signbit(height);
}

// At one height bottoms come first, so that bodies that touch become one.
bool isLower(float a, float b)
{
    return std::abs(a) != std::abs(b) ? std::abs(a) < std::abs(b) : !isTop(a) && isTop(b);
}

// Appends where the union of all shells begins and ends; nothing if the crossings do not pair up.
void appendOutline(const std::vector<float>& ascending, std::vector<float>& outline)
{
    const size_t start = outline.size();
    int depth = 0;
    float bottom = 0;
    for (float height : ascending) {
        // `depth` counts the shells open at this height. For -1, -2, 3, 5 it goes 1, 2, 1, 0, and
        // only -1 and 5 are kept.
        if (!isTop(height)) {
            if (depth++ == 0)
                bottom = height;
        } else if (--depth < 0) {
            // A top without a bottom leaves the depth at -1, so the check after the loop discards
            // the whole pixel.
            break;
        } else if (depth == 0 && height > -bottom) {
            // `bottom` is negative or -0, so the condition compares the two sizes and drops bodies
            // without thickness, such as those pressed flat onto the plate.
            outline.insert(outline.end(), {bottom, height});
        }
    }
    if (depth != 0)
        outline.resize(start);
}

int pixelsAcross(double size, double halfPixel)
{
    // A size of 10 with a half pixel of 0.3 gives 16.67, cut to 16, so the pixels come out 0.625
    // wide. Sizes below one pixel give none, and the cap keeps the conversion to int in range.
    const double count = size / (2 * halfPixel);
    return halfPixel > 0 && count >= 1 ? int(std::min<double>(count, INT32_MAX)) : 0;
}

} // namespace

// The heights over one pixel: bottom, top, bottom, top and so on.
class ZField::Column {
public:
    Column() = default;
    Column(const float* first, const float* end) : m_first(first), m_end(end) {}

    const float* begin() const { return m_first; }
    const float* end() const { return m_end; }
    bool empty() const { return m_first == m_end; }

    bool contains(float z) const { return surfacesBelow(z) % 2 == 1; }
    bool meets(float zLow, float zHigh) const
    {
        const float low = std::max(0.0f, zLow);
        if (zHigh < low)
            return false;
        // With the heights -2 and 5, the span 6 to 8 has 2 surfaces below each end and misses, 1
        // to 8 has 2 and 0 and hits, and 1 to 3 ends inside the body.
        const int below = surfacesBelow(zHigh);
        return below % 2 == 1 || below != surfacesBelow(low);
    }
    int surfacesBelow(float z) const
    {
        // Strictly below, which is what puts a point on a top face inside and one on a bottom face
        // outside. The search stops at the first height that is not below, so it needs them
        // ascending in size.
        const auto isBelow = [&](float height) { return std::abs(height) < std::abs(z); };
        return int(std::find_if_not(m_first, m_end, isBelow) - m_first);
    }

private:
    const float* m_first = nullptr;
    const float* m_end = nullptr;
};

ZField::Axis::Axis(const Range1d& extent, int pixels)
{
    // Written so that a NaN size is refused too. The count then stays 0, and no index passes
    // `inGrid`.
    if (pixels <= 0 || !(extent.size() > 0))
        return;
    count = pixels;
    offset = float(-extent.min);
    inverseSize = float(1 / extent.size());
    pixelSize = 1 / (float(count) * inverseSize);
}

int ZField::Axis::pixelOf(double coordinate) const
{
    const double pixel = count * (inverseSize * (coordinate + offset));
    // Limited while still a double, since converting a far coordinate to int would be undefined.
    // NaN fails the comparison and gives -1.
    return pixel > -1 ? int(std::min<double>(pixel, count)) : -1;
}

float ZField::Axis::normalized(double coordinate) const
{
    return float((coordinate + offset) * inverseSize);
}

ZField::ZField(const Range3d& range, int nx, int ny)
    : m_range(range), m_axes{{range.axis(0), nx}, {range.axis(1), ny}},
      m_starts(size_t(m_axes[0].count) * m_axes[1].count + 1)
{}

void ZField::rasterize(const hyGeom::RefMesh& mesh, const AffineMatrixFlt& placement)
{
    const hyGeom::MeshScanConverter scanner(m_axes[0].count, m_axes[1].count);
    const bool mirrored = placement.determinant() < 0;
    mesh.forEachTriangle([&](PointFlt a, PointFlt b, PointFlt c) {
        for (PointFlt* corner : {&a, &b, &c})
            *corner = inScanner(*corner * placement);
        // A mirroring placement reverses the winding of the triangles, so the sign of the plan
        // area is turned back.
        const bool facesUp = (cross2(Point2(b) - Point2(a), Point2(c) - Point2(a)) > 0) != mirrored;
        scanner.scan(a, b, c, [&](int column, int row, float u, float v) {
            // In this form a level face has exactly one height, which a face on top of it shares.
            const float z = std::max(0.0f, a.z + u * (b.z - a.z) + v * (c.z - a.z));
            m_crossings.push_back({indexOf(column, row), facesUp ? z : -z});
            return true;
        });
    });
}

void ZField::prepare()
{
    const size_t pixelCount = m_starts.size() - 1;
    const zoWFT::Buckets byPixel(pixelCount, [&](auto add) {
        for (uint32_t i = 0; i < m_crossings.size(); ++i)
            add(m_crossings[i].pixel, i);
    });
    std::vector<float> heights;
    for (size_t pixel = 0; pixel < pixelCount; ++pixel) {
        heights.clear();
        std::for_each(byPixel.begin(pixel), byPixel.end(pixel),
                      [&](uint32_t i) { heights.push_back(m_crossings[i].height); });
        std::sort(heights.begin(), heights.end(), isLower);
        appendOutline(heights, m_heights);
        m_starts[pixel + 1] = uint32_t(m_heights.size());
    }
    m_crossings = std::vector<Crossing>();
}

bool ZField::inGrid(int column, int row) const
{
    return column >= 0 && column < m_axes[0].count && row >= 0 && row < m_axes[1].count;
}

ZField::Column ZField::columnAt(int column, int row) const
{
    if (!inGrid(column, row))
        return {};
    const size_t pixel = indexOf(column, row);
    return {m_heights.data() + m_starts[pixel], m_heights.data() + m_starts[pixel + 1]};
}

ZField::Column ZField::columnAt(const Point2& point) const
{
    return columnAt(m_axes[0].pixelOf(point.x), m_axes[1].pixelOf(point.y));
}

Point2 ZField::centreOf(int column, int row) const
{
    return {m_axes[0].centreOf(column), m_axes[1].centreOf(row)};
}

hyGeom::MeshVertex ZField::inScanner(const Point& point) const
{
    return {m_axes[0].normalized(point.x), m_axes[1].normalized(point.y), point.z};
}

template <class Test>
bool ZField::anyColumnWithin(const Point2& centre, double radius, Test test) const
{
    // A disc without size need not hold any pixel's centre, so the point's own pixel is taken
    // instead.
    if (radius == 0)
        return test(columnAt(centre));
    if (radius < 0)
        return false;

    const auto& [x, y] = m_axes;
    const int firstColumn = x.pixelOf(centre.x - radius), lastColumn = x.pixelOf(centre.x + radius);
    const int lastRow = y.pixelOf(centre.y + radius);
    for (int row = y.pixelOf(centre.y - radius); row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // The bounds can be one step outside the grid, where `columnAt` hands the test an
            // empty column.
            if (distance2(centreOf(column, row), centre) <= radius * radius &&
                test(columnAt(column, row)))
                return true;
        }
    }
    return false;
}

std::optional<double> ZField::firstAlong(const ParamLine& segment, bool inside) const
{
    std::optional<double> found;
    const hyGeom::LineScanConverter scanner(m_axes[0].count, m_axes[1].count);
    scanner.scan(inScanner(segment.origin), inScanner(segment.end()),
                 [&](int column, int row, double t) {
                     if (testPoint(column, row, float(segment.eval(t).z)) == inside)
                         found = t;
                     return !found;
                 });
    return found;
}

bool ZField::intersect(const ZQuery& primitive) const
{
    ParamPlane footprint;
    primitive.getProjection(footprint);
    const Vector uMargin = Normal(footprint.u) * (kMargin * pixelDiameter());
    const Vector vMargin = Normal(footprint.v) * (kMargin * pixelDiameter());
    // 2 * s - 1 is -1 for 0 and +1 for 1, so each corner moves outward along both sides.
    const auto corner = [&](int s, int t) {
        return inScanner(footprint.eval(s, t) + uMargin * (2 * s - 1) + vMargin * (2 * t - 1));
    };
    // True lets the scan go on; the first collision ends it and makes `scan` return false. Empty
    // columns come first, which saves asking the primitive.
    const auto isFree = [&](int column, int row, float, float) {
        const Column heights = columnAt(column, row);
        float zLow = 0, zHigh = 0;
        return heights.empty() || !primitive.intersect(centreOf(column, row), zLow, zHigh) ||
               !heights.meets(zLow, zHigh);
    };
    const hyGeom::MeshScanConverter scanner(m_axes[0].count, m_axes[1].count);
    return !scanner.scan(corner(0, 0), corner(1, 0), corner(0, 1), isFree) ||
           !scanner.scan(corner(0, 1), corner(1, 0), corner(1, 1), isFree);
}

bool ZField::intersect(const ParamLine& segment) const
{
    // Such a segment stays over one pixel, so its whole span of heights is tested; the scan below
    // tests just one height per pixel.
    if (std::abs(segment.direction.x) < epsilonTol && std::abs(segment.direction.y) < epsilonTol) {
        const auto [zLow, zHigh] = std::minmax({segment.origin.z, segment.end().z});
        return columnAt(Point2(segment.origin)).meets(float(zLow), float(zHigh));
    }
    return firstAlong(segment, true).has_value();
}

bool ZField::intersect(const Circle2& disc, double z) const
{
    return anyColumnWithin(disc.center, disc.radius + kMargin * pixelDiameter(),
                           [&](const Column& heights) { return heights.contains(float(z)); });
}

bool ZField::intersect(const Point& point) const
{
    return columnAt(Point2(point)).contains(float(point.z));
}

bool ZField::testPoint(int column, int row, float z) const
{
    return columnAt(column, row).contains(z);
}

bool ZField::testInterval(int column, int row, float zLow, float zHigh) const
{
    return columnAt(column, row).meets(zLow, zHigh);
}

bool ZField::clearBelow(const Point& point, double radius) const
{
    // `surfacesBelow` ignores the sign, so a point under the plate would be measured as if above
    // it; it counts as clear instead.
    return point.z < 0 || !anyColumnWithin(Point2(point), radius, [&](const Column& heights) {
               return heights.surfacesBelow(float(point.z)) > 0;
           });
}

double ZField::clearanceAbove(const Point2& point, double radius) const
{
    double lowest = m_range.max.z;
    anyColumnWithin(point, radius, [&](const Column& heights) {
        if (!heights.empty())
            lowest = std::min<double>(lowest, std::abs(*heights.begin()));
        // False keeps the search going, because the lowest surface can be over any pixel of the
        // disc.
        return false;
    });
    return lowest;
}

Point ZField::escape(const Line& line) const
{
    if (!intersect(line.origin))
        return line.origin;
    return line.eval(firstAlong(ParamLine(line.origin, line.direction), false).value_or(0));
}

bool ZField::address(const Point& point, int& column, int& row) const
{
    // Both are written even when the pixel is outside the grid, and at least one is then -1 or its
    // axis's count.
    column = m_axes[0].pixelOf(point.x);
    row = m_axes[1].pixelOf(point.y);
    return inGrid(column, row);
}

void ZField::position(int column, int row, double z, Point& centre) const
{
    centre = Point(centreOf(column, row), z);
}

std::vector<float> ZField::samples(int column, int row) const
{
    const Column heights = columnAt(column, row);
    return {heights.begin(), heights.end()};
}

hy::Reference<ZField> createZField(const zoWFT::Mesh*, const zoWFT::Partition* partition,
                                   const Range3d& range, const AffineMatrix& placement,
                                   double halfPixel)
{
    // The box is placed first, since a rotation can change its plan size and with it the number of
    // pixels.
    const Range3d placed = range * placement;
    auto field = hy::make<ZField>(placed, pixelsAcross(placed.size().x, halfPixel),
                                  pixelsAcross(placed.size().y, halfPixel));
    for (int i = 0; i < partition->size(); ++i)
        field->rasterize(partition->part(i).refMesh(), AffineMatrixFlt(placement));
    field->prepare();
    return field;
}

} // namespace zoSLC
