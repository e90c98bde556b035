#include "Reflection/Exposures/LinearAlgebra.h"

#include "Reflection/Conversions/Linear.h"
#include "Reflection/ExposeFunction.h"

namespace zoRFL {

void exposeLinearAlgebra(Database* database)
{
    // The letters that end a name are the kinds of its parameters. They are taken by value, so the
    // operations that change a matrix work on a copy.
    using A = hyLinear::AffineMatrix;
    using P = hyLinear::Point;
    using V = hyLinear::Vector;
    using N = hyLinear::Normal;
    using Pl = hyLinear::Plane;
    using R = hyLinear::Range3d;

    ExposeFunction(database, "hyLinearImpl")
        .function("vToN", [](V v) { return N(v); })
        .function("addAA", [](A a, A b) { return a + b; })
        .function("subAA", [](A a, A b) { return a - b; })
        .function("multAA", [](A a, A b) { return a * b; })
        .function("multPA", [](P p, A a) { return p * a; })
        .function("multVA", [](V v, A a) { return v * a; })
        .function("multNA", [](N n, A a) { return V(n) * a; })
        .function("multPlA", [](Pl plane, A a) { return plane * a; })
        .function("multRA", [](R box, A a) { return box * a; })
        .function("inverseA", [](A a) { return a.inverse(); })
        .function("translateA", [](A a, V offset) { return a.translate(offset); })
        .function("scaleA", [](A a, double factor) { return a.scale(factor); })
        .function("rotateXA", [](A a, double angle) { return a.rotateX(angle); })
        .function("rotateYA", [](A a, double angle) { return a.rotateY(angle); })
        .function("rotateZA", [](A a, double angle) { return a.rotateZ(angle); })
        .function("rotateA", [](A a, double angle, N axis) { return a.rotate(angle, axis); })
        .function("rotateNNA", [](A a, N from, N to) { return a.rotate(from, to); })
        .function("combineP", [](double s, P p, double t, P q) { return combine(s, p, t, q); })
        .function("combineN", [](double s, N m, double t, N n) { return N(combine(s, m, t, n)); })
        .function("crossVV", [](V a, V b) { return cross(a, b); })
        .function("crossVN", [](V a, N b) { return cross(a, b); })
        .function("crossNV", [](N a, V b) { return cross(a, b); })
        .function("crossNN", [](N a, N b) { return cross(a, b); })
        .function("projectVN", [](V v, N n) { return project(v, n); })
        .function("projectVPl", [](V v, Pl plane) { return project(v, plane); })
        .function("projectPPl", [](P p, Pl plane) { return project(p, plane); })
        .function("sizeR3", [](R box) { return P(box.size()); })
        .function("containsR3",
                  [](R a, R b, double tolerance) { return a.contains(b, tolerance); });
}

} // namespace zoRFL
