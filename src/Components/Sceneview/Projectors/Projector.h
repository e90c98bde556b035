// Turns the cursor of a drag into a point in space, by holding it to a line or a plane. Projectors
// are tracked by the published transaction manager, so undoing a drag restores them too.
#pragma once

#include "Keel/Linear/Point.h"
#include "Transaction/RefCountedObject.h"

namespace zoDMG {

class Projector : public zoTXN::RefCountedObject {
public:
    // Finite even when the ray through the pixel is parallel to the line or plane.
    hyLinear::Point project(const hyLinear::Point2& screen) const { return doProject(screen); }
    // Along the line of sight. A point behind the eye stays where it is.
    hyLinear::Point project(const hyLinear::Point& point) const;

    // Moves the line or plane so that it passes through the point.
    void update(const hyLinear::Point& point) { doUpdate(point); }

protected:
    Projector();

    virtual hyLinear::Point doProject(const hyLinear::Point2& screen) const = 0;
    virtual void doUpdate(const hyLinear::Point& point) = 0;

    void onTxnDestroyed() override;
};

} // namespace zoDMG
