#include "Sceneview/Planes/ModelingPlanesDraw.h"

#include "Render/DrawSystem.h"
#include "Sceneview/Overlays/NamedImage.h"
#include "Shapes/Mesh/Construct.h"

namespace zoDMG {

namespace {

// Nearly opaque, so that the plane blends over what lies behind it without hiding it.
const hyUtil::Color kPlaneColor{1, 1, 1, 0.99f};

constexpr double kGridHalfExtent = 5; // cm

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

void ModelingPlanesDraw::draw()
{
    zoGR::DrawContext context(drawSystem(), m_id);
    zoGR::Draw draw(context, this);
    if (!m_planes->isVisible())
        return;

    // The image's name has an empty library path, as the resource file declares it.
    if (!m_shader)
        m_shader = hy::make<zoGR::UVTextureShader>(namedImage("DMG//ModelingPlane"), kPlaneColor,
                                                   kPlaneColor);

    const auto mesh = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructRectangle(m_planes->getParamPlane(), *mesh);

    draw.setMesh(mesh);
    draw.setShader(m_shader);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    draw.setColor(kPlaneColor);
    draw.setPickable(false);
    draw.setDebugString("ModellingPlane");
    draw.emit();
}

void ModelingPlanesDraw::getXYRanges(const hyLinear::Point&, hyLinear::Range1d& x,
                                     hyLinear::Range1d& y)
{
    x = y = hyLinear::Range1d(-kGridHalfExtent, kGridHalfExtent);
}

} // namespace zoDMG
