// Meshes whose measures are known, for tests. Lengths are centimetres. Link Weft.
// All are closed and face outward, unless their name says otherwise.
#pragma once

#include "Weft/Combine.h"
#include "Weft/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace meshes {

using MeshRef = hy::Reference<const zoWFT::Mesh>;
using hyLinear::kPi;
using hyLinear::Point;
using hyLinear::Point2;
using hyLinear::PointFlt;

// Corners that are at one point are welded, so a quad may be a triangle.
inline void addQuad(zoWFT::MeshBuilder& builder, PointFlt a, PointFlt b, PointFlt c, PointFlt d)
{
    builder.addTriangle(a, b, c);
    builder.addTriangle(a, c, d);
}

// The outline runs counter-clockwise, and all of it must be in sight of its first point.
inline MeshRef prism(const std::vector<Point2>& outline, double bottom, double top)
{
    const auto at = [&](size_t i, double z) { return PointFlt(outline[i % outline.size()], z); };
    zoWFT::MeshBuilder builder;
    for (size_t i = 0; i < outline.size(); ++i) {
        addQuad(builder, at(i, bottom), at(i + 1, bottom), at(i + 1, top), at(i, top));
        builder.addTriangle(at(0, top), at(i, top), at(i + 1, top));
        builder.addTriangle(at(0, bottom), at(i + 1, bottom), at(i, bottom));
    }
    return builder.build();
}

inline MeshRef box(const Point& min, const Point& max)
{
    return prism({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}, min.z, max.z);
}

// Stands on the plate, centred on the origin.
inline MeshRef cube(double side = 1.0)
{
    return box({-side / 2, -side / 2, 0}, {side / 2, side / 2, side});
}

// Turns a closed profile of (radius, z) points, counter-clockwise, about the z axis.
inline MeshRef revolve(const std::vector<Point2>& profile, int sides)
{
    const auto at = [&](size_t i, int side) {
        const Point2& point = profile[i % profile.size()];
        const double angle = 2 * kPi * (side % sides) / sides;
        return PointFlt(point.x * std::cos(angle), point.x * std::sin(angle), point.y);
    };
    zoWFT::MeshBuilder builder;
    for (size_t i = 0; i < profile.size(); ++i) {
        for (int side = 0; side < sides; ++side)
            addQuad(builder, at(i, side), at(i, side + 1), at(i + 1, side + 1), at(i + 1, side));
    }
    return builder.build();
}

// With a vertex at each pole, and about sides^2 triangles.
inline MeshRef sphere(double radius = 1.0, int sides = 48)
{
    std::vector<Point2> profile{{0, -radius}};
    for (int ring = 1; ring < sides / 2; ++ring) {
        const double angle = kPi * ring / (sides / 2);
        profile.emplace_back(radius * std::sin(angle), -radius * std::cos(angle));
    }
    profile.emplace_back(0, radius);
    return revolve(profile, sides);
}

// Lies in the plane z = 0.
inline MeshRef torus(double ringRadius = 1.0, double tubeRadius = 0.3, int sides = 48)
{
    std::vector<Point2> profile;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * kPi * i / sides;
        profile.emplace_back(ringRadius + tubeRadius * std::cos(angle),
                             tubeRadius * std::sin(angle));
    }
    return revolve(profile, sides);
}

// From z = 0 up. A radius of 0 makes a tip.
inline MeshRef cone(double bottomRadius, double topRadius, double height, int sides = 48)
{
    return revolve({{0, 0}, {bottomRadius, 0}, {topRadius, height}, {0, height}}, sides);
}

inline MeshRef cylinder(double radius, double height, int sides = 48)
{
    return cone(radius, radius, height, sides);
}

// Its equator lies exactly in the plane z = 0.
inline MeshRef octahedron(double radius = 1.0)
{
    return revolve({{0, -radius}, {radius, 0}, {0, radius}}, 4);
}

inline MeshRef transformed(const MeshRef& mesh, const hyLinear::AffineMatrix& placement)
{
    return zoWFT::combineMeshes({{mesh, placement}});
}

inline MeshRef moved(const MeshRef& mesh, double x, double y, double z)
{
    return transformed(mesh, hyLinear::AffineMatrix().translate(x, y, z));
}

// Several bodies in one mesh.
inline MeshRef joined(const std::vector<MeshRef>& bodies)
{
    std::vector<zoWFT::PlacedMesh> placed;
    for (const MeshRef& body : bodies)
        placed.push_back({body, {}});
    return zoWFT::combineMeshes(placed);
}

// Bodies that touch come to share their vertices, as they do in a mesh file.
inline MeshRef welded(const MeshRef& mesh)
{
    zoWFT::MeshBuilder builder;
    const zoWFT::PositionAttribute& at = mesh->getPosition3f();
    for (const auto& [a, b, c] : mesh->triangleArray())
        builder.addTriangle(at[a], at[b], at[c]);
    return builder.build();
}

// A prism on its side: the profile's points are (x, z), and y runs from -depth / 2 to depth / 2.
inline MeshRef uprightPrism(const std::vector<Point2>& profile, double depth)
{
    const hyLinear::AffineMatrix standUp({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 0});
    return transformed(prism(profile, -depth / 2, depth / 2), standUp);
}

// 2 x 1 wide up to z = 1, then 1 x 1 up to z = 2: a volume of 3.
inline MeshRef steppedBlock()
{
    return uprightPrism({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1.0);
}

// A stem of radius 0.3 up to z = 1.5, under a flat cap of radius 1 up to z = 1.8.
inline MeshRef mushroom(int sides = 48)
{
    return revolve({{0, 0}, {0.3, 0}, {0.3, 1.5}, {1, 1.5}, {1, 1.8}, {0, 1.8}}, sides);
}

// The same vertices, with triangles that `edit(std::vector<zoWFT::Triangle>&)` has changed.
template <class Edit>
MeshRef damaged(const MeshRef& mesh, Edit edit)
{
    std::vector<zoWFT::Triangle> triangles = mesh->triangleArray();
    edit(triangles);
    return hy::make<zoWFT::Mesh>(mesh->getPosition3f(), std::move(triangles));
}

inline MeshRef withoutFirstTriangle(const MeshRef& mesh)
{
    return damaged(mesh, [](auto& triangles) { triangles.erase(triangles.begin()); });
}

inline MeshRef withFirstTriangleFlipped(const MeshRef& mesh)
{
    return damaged(mesh, [](auto& triangles) { std::swap(triangles[0][1], triangles[0][2]); });
}

inline MeshRef insideOut(const MeshRef& mesh)
{
    return damaged(mesh, [](auto& triangles) {
        for (zoWFT::Triangle& triangle : triangles)
            std::swap(triangle[1], triangle[2]);
    });
}

} // namespace meshes
