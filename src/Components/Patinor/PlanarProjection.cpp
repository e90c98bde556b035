#include "Patinor/PlanarProjection.h"

namespace zoMAT {

// The projection reaches this far in front of its plane and behind it.
constexpr double kNearDepth = 1e-4;
constexpr double kFarDepth = 100;

PlanarProjection::PlanarProjection()
{
    m_view.setFrame(hyLinear::Point::origin, hyLinear::Vector::unitX, hyLinear::Vector::unitY,
                    hyLinear::Vector::unitZ);
    modified();
}

void PlanarProjection::setFrame(const hyLinear::Point& origin, const hyLinear::Vector& x,
                                const hyLinear::Vector& y, const hyLinear::Vector& z)
{
    m_view.setFrame(origin, x, y, z);
    modified();
}

void PlanarProjection::setView(const hyLinear::AffineMatrix& view)
{
    m_view = view;
    modified();
}

void PlanarProjection::setImage(const zoRES::ImageKey& image)
{
    m_image = image;
    if (m_image)
        updateProjection();
    emitModified();
}

void PlanarProjection::setScale(const hyLinear::Vector& scale)
{
    m_scale = scale;
    modified();
}

void PlanarProjection::setRotate(double radians)
{
    m_rotation = radians;
    modified();
}

void PlanarProjection::setTranslateZ(double offset)
{
    m_translateZ = offset;
    modified();
}

void PlanarProjection::scale(const hyLinear::Vector& factors)
{
    m_scale = {m_scale.x * factors.x, m_scale.y * factors.y, m_scale.z * factors.z};
    modified();
}

void PlanarProjection::rotate(double radians)
{
    m_rotation += radians;
    modified();
}

void PlanarProjection::translateZ(double offset)
{
    m_translateZ += offset;
    modified();
}

// The image's unit square is centred on the frame's origin; scale.z plays no part.
void PlanarProjection::updateObjectMatrix()
{
    m_objectMatrix = hyLinear::AffineMatrix::Identity;
    m_objectMatrix.rotateZ(m_rotation);
    m_objectMatrix.translate(-0.5 * m_scale.x, -0.5 * m_scale.y, m_translateZ);
    m_objectMatrix.scale(m_scale.x, m_scale.y, 1);
}

void PlanarProjection::updateProjection()
{
    const zoRES::ImageKeyAccessor image = m_image.operator->();
    m_camera.setViewport({{0, 0}, {double(image.xSize()), double(image.ySize())}});
    hyGeom::EyeSpaceFrustum frustum;
    frustum.orthographic = true;
    frustum.frame = {{0, 0}, {1, 1}};
    frustum.depthRange = {kNearDepth, kFarDepth};
    m_camera.setFrustum(frustum);
}

void PlanarProjection::modified()
{
    updateObjectMatrix();
    m_camera.setWorldToEye(m_objectMatrix * m_view);
    emitModified();
}

} // namespace zoMAT
