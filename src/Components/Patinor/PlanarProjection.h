// An image cast onto models along a plane, as a slide projector would, through an orthographic
// camera. The image covers the unit square of the plane's frame, which scale, rotation and offset
// place.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Patinor/Material.h"
#include "Resources/Images/ImageKey.h"
#include "Shapes/Camera.h"

namespace zoMAT {

class PlanarProjection : public Material {
public:
    PlanarProjection();

    void setFrame(const hyLinear::Point& origin, const hyLinear::Vector& x,
                  const hyLinear::Vector& y, const hyLinear::Vector& z);
    void setView(const hyLinear::AffineMatrix& view);
    void getViewTransform(hyLinear::AffineMatrix& view) const { view = m_view; }

    // An empty key leaves the camera's viewport and frustum as they were.
    void setImage(const zoRES::ImageKey& image);
    const zoRES::ImageKey& getImage() const { return m_image; }

    void setScale(const hyLinear::Vector& scale);
    void setRotate(double radians);
    void setTranslateZ(double offset);
    // Relative to the current values: factors multiply, angles and offsets add.
    void scale(const hyLinear::Vector& factors);
    void rotate(double radians);
    void translateZ(double offset);

    double getTranslateZ() const { return m_translateZ; }
    const hyLinear::AffineMatrix& getObjectMatrix() const { return m_objectMatrix; }
    const hyGeom::Camera& camera() const { return m_camera; }

    // The first step of modified(), which emits nothing.
    void updateObjectMatrix();
    // The camera's viewport and frustum, from the image's size.
    void updateProjection();
    // Rebuilds the matrices and emits.
    void modified();

    void getWorldToClip(hyLinear::ProjMatrix& matrix) const { matrix = m_camera.getWorldToClip(); }
    void getWorldToEye(hyLinear::AffineMatrix& matrix) const { matrix = m_camera.getWorldToEye(); }
    void getEyeToClip(hyLinear::ProjMatrix& matrix) const { matrix = m_camera.getEyeToClip(); }

private:
    zoRES::ImageKey m_image;
    hyLinear::AffineMatrix m_view;
    hyLinear::Vector m_scale{1, 1, 1};
    double m_rotation = 0;
    double m_translateZ = 0.5;
    hyLinear::AffineMatrix m_objectMatrix;
    hyGeom::Camera m_camera;
};

} // namespace zoMAT
