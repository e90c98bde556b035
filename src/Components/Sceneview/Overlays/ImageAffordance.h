// Handles and markers: images with a default, a highlighted and a selected look, which keep their
// size in pixels. One whose image is missing draws nothing.
#pragma once

#include "Render/Items/Draw.h"

namespace zoDMG {

enum class AffordanceState { Default = 0, Highlight = 1, Selected = 2 };

// Which point of an image lies at its position.
enum class AffordanceAlignment { Center = 0, TopLeft = 1 };

class ImageAffordance : public hy::ReferenceCount {
public:
    // The name of an image set, or else of a plain image.
    explicit ImageAffordance(const std::string& name);

    // A look that the set lacks is the default one.
    void setState(AffordanceState state);
    const zoRES::ImageKey& current() const { return m_current; }

private:
    zoRES::ImageKey m_current;
    std::array<zoRES::ImageKey, 3> m_looks; // by state
};

// Faces the viewer.
class ImageAtPoint : public ImageAffordance {
public:
    ImageAtPoint(const std::string& name, AffordanceAlignment alignment)
        : ImageAffordance(name), m_alignment(alignment)
    {}

    void setWorldPosition(const hyLinear::Point& position) { m_worldPosition = position; }
    void setScreenOffset(double dx, double dy) { m_screenOffset = {dx, dy, 0}; }

    void draw(zoGR::Draw& draw) const;

private:
    AffordanceAlignment m_alignment;
    hyLinear::Vector m_screenOffset; // pixels
    hyLinear::Point m_worldPosition;
};

// Lies just above a plane and shows through the scene. Its size is that of the view it was drawn
// in.
class ImageOnPlane : public ImageAffordance {
public:
    // A hit on the image carries the label. The position is its centre in the plane's parameters,
    // and it is lifted by `liftFactor` times its distance from the eye.
    ImageOnPlane(const std::string& name, int label, const hyLinear::Point2& position,
                 double liftFactor)
        : ImageAffordance(name), m_label(label), m_position(position), m_liftFactor(liftFactor)
    {}
    ImageOnPlane(const std::string& name, int label, double s, double t, double liftFactor)
        : ImageOnPlane(name, label, hyLinear::Point2(s, t), liftFactor)
    {}

    void setPlane(const hyLinear::ParamPlane& plane) { m_plane = plane; }
    void setPosition(const hyLinear::Point2& position) { m_position = position; }
    // Clockwise, seen from above the plane.
    void setRotate(double degrees) { m_rotation = hyLinear::toRadians(degrees); }
    const hyLinear::Point& origin() const { return m_plane.origin; }

    void draw(zoGR::Draw& draw) const { this->draw(draw, m_plane); }
    void draw(zoGR::Draw& draw, const hyLinear::ParamPlane& plane) const;

private:
    int m_label;
    hyLinear::ParamPlane m_plane;
    hyLinear::Point2 m_position;
    double m_liftFactor;
    double m_rotation = 0; // radians
};

} // namespace zoDMG
