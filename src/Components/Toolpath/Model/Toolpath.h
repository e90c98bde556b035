// A polyline that the nozzle follows, with its metadata and the attributes that debug drawings use.
// A closed loop stores its start point twice. Toolpaths are values, and moving one is cheap.
#pragma once

#include "Keel/Color.h"
#include "Keel/Linear/Line.h"
#include "Toolpath/Model/ToolpathMetadata.h"
#include "Toolpath/Model/ToolpathPoint.h"

#include <array>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace zoTLP {

enum class ToolpathColor { Red = 1, Yellow, Green, Cyan, Blue, Violet, White };

// The colours of the groups in a drawing of several.
inline constexpr std::array<ToolpathColor, 7> tpColors = {
    ToolpathColor::Red,  ToolpathColor::Yellow, ToolpathColor::Violet, ToolpathColor::Cyan,
    ToolpathColor::Blue, ToolpathColor::Green,  ToolpathColor::White};

class Toolpath {
public:
    // A place on the path: `offset` along the segment that starts at point `segment`. The last
    // point is {size() - 1, 0}.
    struct location {
        std::size_t segment = 0;
        float offset = 0;
    };

    ToolpathMetadata metadata;
    std::vector<ToolpathPoint> points;

    Toolpath() = default;
    Toolpath(std::initializer_list<ToolpathPoint> list) : points(list) {}
    explicit Toolpath(std::vector<ToolpathPoint> list) : points(std::move(list)) {}

    // A path like this one in everything but its points.
    Toolpath withPoints(std::vector<ToolpathPoint> list) const;
    // Resets the drawing attributes, the perimeter index, the layer and the polygon id.
    void init();

    // Drawing attributes. This line type is the style in DXF files, not metadata.linetype.
    ToolpathLinetype getLinetype() const { return m_dxfLinetype; }
    void setLinetype(ToolpathLinetype linetype) { m_dxfLinetype = linetype; }
    const std::string& getDxfLayer() const { return m_dxfLayer; }
    void setDxfLayer(std::string name) { m_dxfLayer = std::move(name); }
    hyUtil::Color getDisplayColor() const { return m_displayColor; }
    void setDisplayColor(const hyUtil::Color& color) { m_displayColor = color; }
    void setDisplayColor(ToolpathColor color);
    // The colour that previews give this kind of path.
    hyUtil::Color computeDisplayColor() const;

    float getPathBeadWidth() const { return metadata.beadWidth; }
    float getPathBeadHeight() const { return metadata.beadHeight; }
    void setPathBeadWidth(float width) { metadata.beadWidth = width; }
    void setPathBeadHeight(float height) { metadata.beadHeight = height; }

    // Points. The get... accessors throw std::out_of_range; operator[] and remove... do not check.
    std::size_t size() const { return points.size(); }
    bool empty() const { return points.empty(); }
    ToolpathPoint& operator[](std::size_t i) { return points[i]; }
    const ToolpathPoint& operator[](std::size_t i) const { return points[i]; }
    ToolpathPoint& getPoint(std::size_t i) { return points.at(i); }
    const ToolpathPoint& getPoint(std::size_t i) const { return points.at(i); }
    ToolpathPoint& getLastPoint() { return points.at(size() - 1); }
    const ToolpathPoint& getLastPoint() const { return points.at(size() - 1); }
    hyLinear::Point2 getPoint2D(std::size_t i) const { return getPoint(i).getPoint2D(); }
    std::vector<ToolpathPoint> getPoints() const { return points; }
    bool isLegalPointIndex(int i) const { return i >= 0 && static_cast<std::size_t>(i) < size(); }
    void setPoint(int i, float x, float y, float z); // ignores an illegal index

    void push_back(const ToolpathPoint& point) { points.push_back(point); }
    void push_back(const float* xyz) { points.emplace_back(xyz); }
    void push_back(float x, float y, float z) { points.emplace_back(x, y, z); }
    void push_back(double x, double y) { points.emplace_back(float(x), float(y)); }
    // Appends the points of a path that has some, without repeating a shared joint.
    void push_back(const Toolpath& other);
    void addPoints(const std::vector<ToolpathPoint>& list);
    // Joins `other` at whichever end point the two share, if any. Both must have points.
    bool merge(const Toolpath& other);

    void removePoint(std::size_t i) { points.erase(points.begin() + std::ptrdiff_t(i)); }
    void removePointFirst() { removePoint(0); }
    void removePointLast() { points.pop_back(); }
    void removePoints(std::vector<int> indices); // numbered as before the call, in any order
    void removeSpatialDuplicatePoints();
    void clear() { points.clear(); }

    // Changes to every point.
    void translate(float dx, float dy, float dz);
    void scale(float factor, float cx, float cy, float cz);
    void rotateXY(float angle, float cx, float cy);
    void transform(const hyLinear::AffineMatrix2& matrix);
    void transform(const hyLinear::AffineMatrix& matrix);
    void roundCoords(int stepsPerUnit);
    void setAllZ(float z);
    void constrain(const ToolpathPoint& low, const ToolpathPoint& high);
    void reverse();

    // Loops. Closure is judged in x and y; all four throw std::out_of_range for an empty path.
    bool closed() const
    {
        return ToolpathPoint::comparePoints2D(getPoint(0), getLastPoint(), kClosureTolerance);
    }
    void close();
    void unclose();
    void shift(int count); // makes point `count`, taken around the loop, the first

    // Measures, in 3-D. A segment that does not exist has length 0, an empty path has extremes 0.
    double calculateLength() const;
    double computeLength(int from, int to) const;
    double calculateVolume() const;
    double calculateSegLength(std::size_t i) const
    {
        return hasSegment(i) ? ToolpathPoint::distance3D(points[i], points[i + 1]) : 0;
    }
    double calculateSegVolume(std::size_t i) const
    {
        if (!hasSegment(i))
            return 0;
        return metadata.beadWidth * metadata.beadHeight * float(calculateSegLength(i));
    }
    float findXmin() const;
    float findYmin() const;
    float findZmin() const;
    float findXmax() const;
    float findYmax() const;
    float findZmax() const;
    float findConsensusZ() const { return findZmin(); }
    bool isValid() const; // no coordinate is NaN

    // Places along the path, and the parts before and after them.
    location locationAtLengthFromFront(double length) const;
    location locationAtLengthFromBack(double length) const;
    location locationAtVolumeFromFront(double volume) const;
    location locationAtVolumeFromBack(double volume) const;
    Toolpath splitFrontAtLocation(location place) const;
    Toolpath splitBackAtLocation(location place) const;
    Toolpath splitFrontAtLengthFromFront(double length) const;
    Toolpath splitBackAtLengthFromFront(double length) const;

    // Cuts every segment longer than maxLength into equal pieces.
    void subdivide(double maxLength);
    // A copy without the points that lie within `tolerance` of what remains (Douglas-Peucker). A
    // loop that loses points starts at its sharpest corner afterwards.
    Toolpath downsample(float tolerance) const;
    static hyLinear::ParamLine lineThroughPoints(const hyLinear::PointFlt& a,
                                                 const hyLinear::PointFlt& b);
    // The distance to the part of the line between the parameters 0 and 1.
    static double pointLineDistance(const hyLinear::PointFlt& p, const hyLinear::ParamLine& line);
    static double pointDeviation(const ToolpathPoint& p, const ToolpathPoint& a,
                                 const ToolpathPoint& b);

    // The same polyline, in either direction.
    bool isEqualTo(const Toolpath& other, double tolerance, bool compareMetadata) const;
    // The same loop in the same direction from any start point, or the same open polyline.
    bool isEqualToRotated(const Toolpath& other, double tolerance, bool compareMetadata) const;
    bool operator==(const Toolpath& other) const
    {
        return isEqualTo(other, kClosureTolerance, false);
    }
    // Orders by first point, with empty paths last.
    static bool compareFirst(const Toolpath& a, const Toolpath& b);
    bool containsPoint(const ToolpathPoint& point, double tolerance) const; // as a vertex
    std::size_t findNearestPoint2D(const ToolpathPoint& point) const;

    // Kinds of path.
    bool isRapidDry() const { return metadata.linetype == ToolpathLinetype::RapidDry; }
    bool isRapidLeaky() const { return metadata.linetype == ToolpathLinetype::RapidLeaky; }
    bool isRapid() const { return isRapidDry() || isRapidLeaky(); }
    bool isRaft() const
    {
        return metadata.linetype >= ToolpathLinetype::RaftBase &&
               metadata.linetype <= ToolpathLinetype::RaftSurface;
    }
    bool isBridge() const
    {
        return metadata.linetype == ToolpathLinetype::Bridge ||
               metadata.regionType == RegionType::Bridge;
    }
    bool isPrime() const { return metadata.linetype == ToolpathLinetype::Prime; }
    bool isSkirtBrim() const { return metadata.linetype == ToolpathLinetype::SkirtBrim; }
    bool isOozeWall() const { return metadata.linetype == ToolpathLinetype::OozeWall; }
    bool isSupport() const { return metadata.support; }
    bool isHole() const { return metadata.hole; }
    bool isZBump() const { return metadata.zBump; }
    bool isPerimeter() const { return metadata.perimeterIndex != kNoPerimeter; }
    bool isPerimeterOuter() const { return metadata.perimeterIndex == kOuterPerimeter; }
    bool isPerimeterInner() const { return metadata.perimeterIndex == kInnerPerimeter; }
    bool isPerimeterMiddle() const
    {
        return isPerimeter() && !isPerimeterOuter() && !isPerimeterInner();
    }
    bool isFill() const { return metadata.fillType != FillType::None; }
    bool isFillSparse() const { return metadata.fillType == FillType::Sparse; }
    bool isFillSolid() const { return metadata.fillType == FillType::Solid; }
    bool isRegionTop() const { return metadata.regionType == RegionType::Top; }
    bool isRegionBottom() const { return metadata.regionType == RegionType::Bottom; }
    bool isRegionSparse() const { return metadata.regionType == RegionType::Sparse; }
    bool isRegionSolid() const
    {
        return isRegionTop() || isRegionBottom() || metadata.regionType == RegionType::Solid;
    }
    bool isExtruding() const;

private:
    bool hasSegment(std::size_t i) const { return !empty() && i < size() - 1; }

    std::string m_dxfLayer = "0";
    hyUtil::Color m_displayColor = hyUtil::Color::green;
    ToolpathLinetype m_dxfLinetype = ToolpathLinetype::Plain;
};

// The form used in log lines: ids, kinds and points, without a line end.
std::ostream& operator<<(std::ostream& out, const Toolpath& toolpath);

} // namespace zoTLP
