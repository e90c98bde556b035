// An ordered list of toolpaths on one layer: the unit that the stages of toolpath generation hand
// on. Whatever takes toolpaths takes them by value or as an rvalue, so std::move saves the copy.
#pragma once

#include "Keel/Error.h"
#include "Toolpath/Model/Region.h"

namespace zoTLP {

struct ToolpathGroup {
    std::int32_t layer = -1;
    std::vector<Toolpath> toolpaths;

    ToolpathGroup() = default;
    ToolpathGroup(std::initializer_list<Toolpath> list) : toolpaths(list) {}
    explicit ToolpathGroup(std::vector<Toolpath> list) : toolpaths(std::move(list)) {}
    explicit ToolpathGroup(Region region)
        : layer(region.layer), toolpaths(std::move(region.toolpaths))
    {}
    explicit ToolpathGroup(std::vector<Region> regions);       // takes the last region's layer
    explicit ToolpathGroup(std::vector<ToolpathGroup> groups); // the layer stays -1

    void init() {}
    std::size_t size() const { return toolpaths.size(); }
    bool empty() const { return toolpaths.empty(); }
    auto begin() { return toolpaths.begin(); }
    auto end() { return toolpaths.end(); }
    auto begin() const { return toolpaths.begin(); }
    auto end() const { return toolpaths.end(); }
    Toolpath& operator[](std::size_t i) { return toolpaths[i]; }
    const Toolpath& operator[](std::size_t i) const { return toolpaths[i]; }
    Toolpath& getLastToolpath() { return toolpaths.back(); }
    const Toolpath& getLastToolpath() const { return toolpaths.back(); }

    // None of these changes the layer.
    void push_back(const Toolpath& toolpath) { toolpaths.push_back(toolpath); }
    void push_back(Toolpath&& toolpath) { toolpaths.push_back(std::move(toolpath)); }
    void addToolpaths(ToolpathGroup group) { addToolpaths(std::move(group.toolpaths)); }
    void addToolpaths(std::vector<Toolpath> list);
    void addToolpaths(std::initializer_list<Toolpath> list);
    void addPoints(std::initializer_list<std::initializer_list<ToolpathPoint>> paths);
    void addPoints(const std::vector<float>& xs, const std::vector<float>& ys,
                   const std::vector<float>& zs);
    void removeToolpathByIndex(std::size_t i) { toolpaths.erase(begin() + std::ptrdiff_t(i)); }
    void clear() { toolpaths.clear(); }

    // Changes to every toolpath.
    void translate(float dx, float dy, float dz);
    void scale(float factor, float cx, float cy, float cz);
    void constrain(const ToolpathPoint& low, const ToolpathPoint& high);
    void transform(const hyLinear::AffineMatrix2& matrix);
    void transform(const hyLinear::AffineMatrix& matrix);
    void setAllZ(float z);
    void setDxfLayer(const std::string& name);
    void setDisplayColor(ToolpathColor color);
    void setToolpathLinetype(ToolpathLinetype dxfLinetype);
    void setPathBeadWidth(float width);
    void setPathBeadHeight(float height);
    void closeAll();

    float calculateLength() const;
    float calculateVolume() const;
    // Both are +infinity for an empty group.
    float findZmin() const;
    float findZmax() const;
    float findConsensusZ() const;
    // The height that all points share, or NaN.
    float getZ(float tolerance) const;
    std::size_t findLongestToolpathIndex() const;

    void sortBoundsMinX();
    // Reverses the order of the toolpaths and the direction of each.
    void reverse();
    // One path, with default metadata, through all toolpaths. Throws std::logic_error when one does
    // not start where the one before it ends.
    Toolpath concatenate() const;
    // Appends each toolpath to its predecessor where the two meet.
    ToolpathGroup joinAdjacent() const;

    // Debug drawings. writeSVG reports no failure and writes nothing for a group without points.
    void writeSVG(const std::string& path) const;
    std::string generateDXF() const;
    hyUtil::Error writeDXF(const std::string& path) const;
    // Draws up to seven groups, each in its own colour on the DXF layer that `names` gives it.
    static hyUtil::Error writeDXF(const std::string& path, std::vector<ToolpathGroup> groups,
                                  const std::vector<const char*>& names);
};

bool sortPredicateBoundsMinX(const Toolpath& a, const Toolpath& b);

std::ostream& operator<<(std::ostream& out, const ToolpathGroup& group);

} // namespace zoTLP
