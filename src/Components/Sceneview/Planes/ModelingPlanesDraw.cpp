#include "Sceneview/Planes/ModelingPlanesDraw.h"

#include "Render/DrawSystem.h"
#include "Sceneview/Overlays/NamedImage.h"
#include "Shapes/Camera.h"
#include "Shapes/Mesh/Construct.h"

#include <cmath>

namespace zoDMG {

using namespace hyLinear;

namespace {

constexpr hyUtil::Color kPlaneColor{1, 1, 1, 0.99f};
constexpr double kHalfSize = 5; // cm, along each of the plane's axes

zoGR::DrawSystem& drawSystem()
{
    return *zoSupport::ci().find<zoGR::DrawSystem>();
}

} // namespace

ModelingPlanesDraw::ModelingPlanesDraw(const ModelingPlanes* planes)
    : m_planes(planes), m_id(drawSystem().allocateID())
{}

ModelingPlanesDraw::~ModelingPlanesDraw()
{
    if (auto* system = zoSupport::ci().find<zoGR::DrawSystem>())
        system->freeID(m_id);
}

void ModelingPlanesDraw::getXYRanges(const Point&, Range1d& x, Range1d& y)
{
    x = {-kHalfSize, kHalfSize};
    y = {-kHalfSize, kHalfSize};
}

void ModelingPlanesDraw::draw()
{
    zoGR::DrawContext context(drawSystem(), m_id);
    zoGR::Draw draw(context, this);
    if (!m_planes->isVisible())
        return;

    if (!m_shader) {
        // A missing image leaves the key null, and the plane is drawn all the same.
        m_shader = hy::make<zoGR::UVTextureShader>(namedImage("DMG//ModelingPlane"), kPlaneColor,
                                                   kPlaneColor);
    }

    const ParamPlane& plane = m_planes->getParamPlane();
    Range1d x, y;
    getXYRanges(plane.origin, x, y);
    auto mesh = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructRectangle(
        ParamPlane(plane.eval(x.min, y.min), plane.u * x.size(), plane.v * y.size()), *mesh);

    draw.setMesh(mesh);
    draw.setShader(m_shader);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    draw.setColor(kPlaneColor);
    draw.setPickable(false);
    draw.setDebugString("ModellingPlane");
    draw.emit();
}

Plane viewBasedDominantModelingPlane(const hyGeom::Camera& camera)
{
    const Vector view = camera.getViewVector();
    Normal normal = Normal::unitX;
    double score = std::fabs(view.x);
    if (std::fabs(view.y) > score) {
        normal = Normal::unitY;
        score = std::fabs(view.y);
    }
    if (std::fabs(view.z) > score)
        normal = Normal::unitZ;
    return Plane(Point::origin, normal);
}

} // namespace zoDMG
