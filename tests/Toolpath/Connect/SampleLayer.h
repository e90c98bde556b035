// Unconnected layers as the flows would make them, for the tests of ordering and joining.
#pragma once

#include "Support/ToolpathFixtures.h"
#include "Toolpath/Connect/FillSubislands.h"
#include "Toolpath/Fill/CreateFill.h"
#include "Toolpath/Geometry/RegionGeometry.h"

#include <random>

namespace fixtures {

// Collects what a classifier needs: the toolpaths, the outlines of the regions and the settings.
// Tests may use add() or fill the members directly.
struct SampleLayer {
    // Three rings and a fill.
    void add(const zoTLP::Region& outline, zoTLP::PatternFillType pattern, float spacing)
    {
        regions.push_back(outline);
        // Receives what is left inside the rings, which the loop below fills.
        std::vector<zoTLP::Region> inner;
        group.addToolpaths(
            zoTLP::ToolpathGroup(zoTLP::offsetMult(outline, {-0.02, -0.04, -0.04}, 3, &inner)));

        // Spacings of 0.25 and 0.2 select the sparse settings, 0.06 and 0.1 the solid ones, since
        // 0.1f is not greater than itself.
        zoTLP::FillSettings fill =
            zoTLP::constructFillSettings(projectSettings(), spacing > 0.1f ? "sparse" : "solid");
        fill.pattern = pattern;
        fill.spacing = spacing;
        for (const zoTLP::Region& part : inner) {
            for (zoTLP::Region& area : zoTLP::offset(part, -0.03, 3)) {
                // Each area gets its own id before its fill is made, so that lines can later be
                // grouped by the area they fill.
                area.toolpaths[0].metadata.regionId = zoTLP::getNextRegionId();
                group.addToolpaths(zoTLP::createFill(fill, area, 0.7f, 0));
            }
        }
    }

    GetMoveTypeFunc classifier() const { return {group, regions, settings, {0, 100000, 1000000}}; }

    zoTLP::ToolpathGroup group;
    std::vector<zoTLP::Region> regions;
    zoTLP::ConnectSettings settings = zoTLP::constructConnectSettings(projectSettings());
};

// A plate with side x side uneven holes, 0.8 apart.
inline zoTLP::Region perforatedPlate(float x, float y, int side, unsigned seed, int corners = 7)
{
    // The standard fixes this generator's sequence, and the plain remainder avoids
    // library-specific distributions, so a seed gives the same holes everywhere.
    std::mt19937 random(seed);
    const auto jitter = [&] { return double(random() % 1000) * 1e-4; };
    std::vector<zoTLP::Toolpath> holes;
    for (int i = 0; i < side * side; ++i) {
        // With side 3, hole 5 is in column 2 and row 1, so cx is x + 2.15 plus up to 0.1. Centres
        // stay at least 0.7 apart and radii below 0.2, so holes never touch.
        const double cx = x + 0.55 + 0.8 * (i % side) + jitter();
        const double cy = y + 0.55 + 0.8 * (i / side) + jitter();
        holes.push_back(circle(cx, cy, 0.1 + jitter(), corners));
    }
    const float size = 0.8f * float(side) + 0.4f;
    return region(0,
                  {{x, y},
                   {x + size, y + 0.03f},
                   {x + size + 0.05f, y + size},
                   {x - 0.07f, y + size},
                   {x, y}},
                  holes);
}

// Plates with solid, sparse, honeycomb and concentric fill.
inline SampleLayer mixedLayer(unsigned seed, int side)
{
    SampleLayer layer;
    // For side 3 this is -3.4; a plate is 2.8 wide and ends near -0.6, which leaves about half a
    // unit before the plates that start at 0.
    const float corner = -0.8f * float(side) - 1;
    layer.add(perforatedPlate(corner, corner, side, seed), zoTLP::PatternFillType::Rectilinear,
              0.06f);
    layer.add(perforatedPlate(0, corner, side, seed + 100), zoTLP::PatternFillType::Rectilinear,
              0.25f);
    layer.add(perforatedPlate(corner, 0, side, seed + 200), zoTLP::PatternFillType::Honeycomb,
              0.2f);
    layer.add(perforatedPlate(0, 0, 1, seed + 300), zoTLP::PatternFillType::Concentric, 0.1f);
    // Even seeds print inner perimeters first, so a range of seeds covers both orders.
    layer.settings.perimeters_inner_first = seed % 2 == 0;
    return layer;
}

// Shares its default polygon with ring(), so pieces made by both belong together unless a test
// says otherwise.
inline zoTLP::Toolpath fillLine(float x0, float y0, float x1, float y1, int polygonId = 1)
{
    zoTLP::Toolpath line{{x0, y0}, {x1, y1}};
    line.metadata.fillType = zoTLP::FillType::Solid;
    line.metadata.polygonId = polygonId;
    return line;
}

inline zoTLP::Toolpath ring(zoTLP::Toolpath loop, int perimeterIndex, int polygonId = 1)
{
    loop.metadata.perimeterIndex = perimeterIndex;
    loop.metadata.polygonId = polygonId;
    return loop;
}

} // namespace fixtures
