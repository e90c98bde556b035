#include "Toolpath/Model/ToolpathGroup.h"

#include "Toolpath/Debug/DxfWrite.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Debug/SvgWrite.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace zoTLP {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float sumOver(const ToolpathGroup& group, double (Toolpath::*measure)() const)
{
    float sum = 0;
    for (const Toolpath& toolpath : group)
        sum = float(sum + (toolpath.*measure)());
    return sum;
}

} // namespace

ToolpathGroup::ToolpathGroup(std::vector<Region> regions)
{
    for (Region& region : regions) {
        addToolpaths(std::move(region.toolpaths));
        layer = region.layer;
    }
}

ToolpathGroup::ToolpathGroup(std::vector<ToolpathGroup> groups)
{
    for (ToolpathGroup& group : groups)
        addToolpaths(std::move(group));
}

void ToolpathGroup::addToolpaths(std::vector<Toolpath> list)
{
    if (toolpaths.capacity() == 0) {
        toolpaths = std::move(list);
        return;
    }
    toolpaths.insert(end(), std::make_move_iterator(list.begin()),
                     std::make_move_iterator(list.end()));
}

void ToolpathGroup::addToolpaths(std::initializer_list<Toolpath> list)
{
    toolpaths.insert(end(), list);
}

void ToolpathGroup::addPoints(std::initializer_list<std::initializer_list<ToolpathPoint>> paths)
{
    for (const auto& points : paths)
        toolpaths.emplace_back(points);
}

void ToolpathGroup::addPoints(const std::vector<float>& xs, const std::vector<float>& ys,
                              const std::vector<float>& zs)
{
    Toolpath& toolpath = toolpaths.emplace_back();
    for (std::size_t i = 0; i < xs.size(); ++i)
        toolpath.push_back(xs[i], ys[i], zs[i]);
}

void ToolpathGroup::translate(float dx, float dy, float dz)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.translate(dx, dy, dz);
}

void ToolpathGroup::scale(float factor, float cx, float cy, float cz)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.scale(factor, cx, cy, cz);
}

void ToolpathGroup::constrain(const ToolpathPoint& low, const ToolpathPoint& high)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.constrain(low, high);
}

void ToolpathGroup::transform(const hyLinear::AffineMatrix2& matrix)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.transform(matrix);
}

void ToolpathGroup::transform(const hyLinear::AffineMatrix& matrix)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.transform(matrix);
}

void ToolpathGroup::setAllZ(float z)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.setAllZ(z);
}

void ToolpathGroup::setDxfLayer(const std::string& name)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.setDxfLayer(name);
}

void ToolpathGroup::setDisplayColor(ToolpathColor color)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.setDisplayColor(color);
}

void ToolpathGroup::setToolpathLinetype(ToolpathLinetype dxfLinetype)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.setLinetype(dxfLinetype);
}

void ToolpathGroup::setPathBeadWidth(float width)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.setPathBeadWidth(width);
}

void ToolpathGroup::setPathBeadHeight(float height)
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.setPathBeadHeight(height);
}

void ToolpathGroup::closeAll()
{
    for (Toolpath& toolpath : toolpaths)
        toolpath.close();
}

float ToolpathGroup::calculateLength() const
{
    return sumOver(*this, &Toolpath::calculateLength);
}

float ToolpathGroup::calculateVolume() const
{
    return sumOver(*this, &Toolpath::calculateVolume);
}

float ToolpathGroup::findZmin() const
{
    float lowest = kInfinity;
    for (const Toolpath& toolpath : toolpaths)
        lowest = std::min(lowest, toolpath.findZmin());
    return lowest;
}

float ToolpathGroup::findZmax() const
{
    float highest = empty() ? kInfinity : -kInfinity;
    for (const Toolpath& toolpath : toolpaths)
        highest = std::max(highest, toolpath.findZmax());
    return highest;
}

float ToolpathGroup::findConsensusZ() const
{
    const float lowest = findZmin();
    if (isLogOn("TOOLPATH", 1)) {
        std::ostream& log = beginLogLine("TOOLPATH");
        if (const float highest = findZmax(); highest != lowest)
            log << "zmin=" << lowest << " zmax=" << highest << '\n';
    }
    return lowest;
}

float ToolpathGroup::getZ(float tolerance) const
{
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    float z = kNone;
    for (const Toolpath& toolpath : toolpaths) {
        for (const ToolpathPoint& point : toolpath.points) {
            if (std::isnan(z))
                z = point.z;
            else if (std::abs(point.z - z) > tolerance)
                return kNone;
        }
    }
    return z;
}

std::size_t ToolpathGroup::findLongestToolpathIndex() const
{
    std::size_t longest = 0;
    float longestLength = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        const auto length = float(toolpaths[i].calculateLength());
        if (length > longestLength) {
            longestLength = length;
            longest = i;
        }
    }
    return longest;
}

void ToolpathGroup::sortBoundsMinX()
{
    std::sort(begin(), end(), sortPredicateBoundsMinX);
}

void ToolpathGroup::reverse()
{
    std::reverse(begin(), end());
    for (Toolpath& toolpath : toolpaths)
        toolpath.reverse();
}

Toolpath ToolpathGroup::concatenate() const
{
    std::size_t pointCount = 1;
    for (const Toolpath& toolpath : toolpaths)
        pointCount += toolpath.size() - 1;

    Toolpath whole;
    whole.points.reserve(pointCount);
    for (const Toolpath& toolpath : toolpaths) {
        if (!whole.empty()) {
            if (!toolpath.getPoint(0).isEqualTo(whole.getLastPoint(), kClosureTolerance)) {
                throw std::logic_error(
                    "Last point in previous path doesn't match first point in current path");
            }
            whole.removePointLast();
        }
        whole.addPoints(toolpath.points);
    }
    return whole;
}

ToolpathGroup ToolpathGroup::joinAdjacent() const
{
    if (size() < 2)
        return *this;
    ToolpathGroup joined;
    for (const Toolpath& toolpath : toolpaths) {
        if (!joined.empty() && joined.getLastToolpath().getLastPoint() == toolpath.getPoint(0))
            joined.getLastToolpath().push_back(toolpath);
        else
            joined.push_back(toolpath);
    }
    return joined;
}

void ToolpathGroup::writeSVG(const std::string& path) const
{
    zoTLP::writeSVG(path, *this);
}

std::string ToolpathGroup::generateDXF() const
{
    return DxfWrite::generateDXF(*this);
}

hyUtil::Error ToolpathGroup::writeDXF(const std::string& path) const
{
    return DxfWrite::writeDXF(path, *this);
}

hyUtil::Error ToolpathGroup::writeDXF(const std::string& path, std::vector<ToolpathGroup> groups,
                                      const std::vector<const char*>& names)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].setDisplayColor(tpColors.at(i));
        groups[i].setDxfLayer(names.at(i));
    }
    return ToolpathGroup(std::move(groups)).writeDXF(path);
}

bool sortPredicateBoundsMinX(const Toolpath& a, const Toolpath& b)
{
    return a.findXmin() < b.findXmin();
}

std::ostream& operator<<(std::ostream& out, const ToolpathGroup& group)
{
    out << "[[" << group.layer << "]] ";
    for (const Toolpath& toolpath : group)
        out << "    " << toolpath << '\n';
    return out;
}

} // namespace zoTLP
