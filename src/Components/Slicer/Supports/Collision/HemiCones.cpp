/*
 * Looks for the meeting point as if both cones were whole, where their surfaces cross between the
 * apexes. If that point falls in the half that one cone has lost, `conePlanePoint` looks for one
 * on that cone's flat side instead. The origin is the mark for no result and becomes false.
 */
#include "Slicer/Supports/Collision/HemiCones.h"

#include "Keel/Linear/Plane.h"
#include "Shapes/Spatial/Solids.h"

#include <cstdio>

namespace zoSLC {
namespace {

using namespace hyLinear;

struct ConeShape {
    double angle;
    double spread;
    double drop;
};

Vector level(const Vector& v)
{
    return {v.x, v.y, 0};
}

// The highest point that the cone below `apex` shares with the flat side of the other cone, which
// lies in `cut`. The origin when there is none.
Point conePlanePoint(const ConeShape& cone, const Point& apex, const Plane& cut)
{
    const Point onPlane = project(apex, cut);
    const double gap = distance(apex, onPlane);
    const double descent = cone.drop * gap;
    const Vector sideways = level(onPlane - cut.origin);
    if (sideways.length() <= cone.spread * descent) {
        std::puts("face");
        return apex + gap * cut.normal - descent * Vector::unitZ;
    }

    std::puts("corner");
    const double height = cut.origin.z;
    // Runs down one edge of the flat side and reaches height 0 at parameter 1.
    const ParamLine rim(cut.origin,
                        height * cone.spread * Normal(sideways) - height * Vector::unitZ);
    const std::vector<double> crossings =
        hyGeom::lineConeIntersect(rim, Line(apex, -Normal::unitZ), cone.angle);
    if (crossings.empty()) {
        std::puts("WTF?");
        return Point::origin;
    }
    return rim.eval(crossings.front());
}

} // namespace

bool intersectHemiCones(const Point& p, const Point& a, const Point& b, double coneAngle,
                        double spread, double drop, Point& meeting)
{
    const Vector towardA = level(a - b);
    const double headStart = (a.z - b.z) * spread;
    if (towardA.length() < headStart) {
        std::puts("contain");
        return false;
    }
    // With a at (10, 0, 12), b at (0, 0, 10), spread 0.5 and drop 2, the head start is 1 and the
    // reach 4.5, which gives (4.5, 0, 1). From a that is 5.5 across and 11 down, so it lies on
    // both cones.
    const double reach = (towardA.length() - headStart) * 0.5;
    meeting = b + reach * Normal(towardA) - drop * reach * Vector::unitZ;

    const auto isBehind = [&](const Point& apex) {
        return dot(level(p - apex), level(meeting - apex)) < 0;
    };
    // The cut stands upright through `cutApex` and faces p, with the other apex behind it. The
    // message has no line end, since `conePlanePoint` prints the rest of the line.
    const auto moveOntoCut = [&](const char* message, const Point& cutApex, const Point& other) {
        std::fputs(message, stdout);
        meeting = conePlanePoint({coneAngle, spread, drop}, other, {cutApex, level(p - cutApex)});
        return meeting != Point::origin;
    };
    if (isBehind(a))
        return moveOntoCut("b in a's shadow... ", a, b);
    if (isBehind(b))
        return moveOntoCut("a in b's shadow... ", b, a);
    std::puts("simple");
    return true;
}

} // namespace zoSLC
