// Holds a drag to a plane: a fixed one, or one that stays parallel to the modeling plane.
#pragma once

#include "Keel/Linear/Plane.h"
#include "Sceneview/Projectors/Projector.h"

namespace zoDMG {

class PlaneProjector : public Projector {
public:
    static hy::Reference<PlaneProjector> create(const hyLinear::Plane& plane)
    {
        return new PlaneProjector(plane);
    }
    // Null for a projector of another kind.
    static hy::Reference<PlaneProjector> tryTypeCast(const hy::Reference<Projector>& projector)
    {
        return hy::dynamicCast<PlaneProjector>(projector);
    }

    const hyLinear::Plane& getPlane() const { return m_plane; }
    void setPlane(const hyLinear::Plane& plane);

protected:
    explicit PlaneProjector(const hyLinear::Plane& plane) : m_plane(plane) {}

    hyLinear::Point doProject(const hyLinear::Point2& screen) const override;

private:
    void doUpdate(const hyLinear::Point& point) override { setPlane({point, m_plane.normal}); }
    void onTransact(zoTXN::Serializer& serializer) override;

    hyLinear::Plane m_plane;
};

// Starts on the published modeling plane, and takes its normal again at every projection, which
// is therefore a change that the open transaction records.
class SupportingPlaneProjector : public PlaneProjector {
public:
    static hy::Reference<SupportingPlaneProjector> create();
    static hy::Reference<SupportingPlaneProjector>
    tryTypeCast(const hy::Reference<Projector>& projector)
    {
        return hy::dynamicCast<SupportingPlaneProjector>(projector);
    }

    // Takes the modeling plane's normal and keeps its own origin.
    void updatePlane();

private:
    explicit SupportingPlaneProjector(const hyLinear::Plane& plane) : PlaneProjector(plane) {}

    hyLinear::Point doProject(const hyLinear::Point2& screen) const override;
};

} // namespace zoDMG
