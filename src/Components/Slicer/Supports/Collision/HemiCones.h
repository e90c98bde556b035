// Where two posts can meet on their way down, each staying within a cone below its upper end.
#pragma once

#include "Keel/Linear/Point.h"

namespace zoSLC {

// The highest meeting point of the downward cones with the apexes `a` and `b`. Each cone is cut in
// half, and keeps the side that faces `p`. A cone widens by `spread` for each unit of descent and
// descends by `drop` for each unit of width; `coneAngle` lies between its axis and its surface.
//
// False when b lies inside a's cone or the halves do not meet. Prints which case it found.
bool intersectHemiCones(const hyLinear::Point& p, const hyLinear::Point& a,
                        const hyLinear::Point& b, double coneAngle, double spread, double drop,
                        hyLinear::Point& meeting);

} // namespace zoSLC
