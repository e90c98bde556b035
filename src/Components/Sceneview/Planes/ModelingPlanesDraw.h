// Draws the modelling plane as a textured, almost opaque rectangle, under a draw id of its own and
// never hit by picking.
#pragma once

#include "Render/Shaders/StockShaders.h"
#include "Sceneview/Planes/ModelingPlanes.h"

namespace zoDMG {

class ModelingPlanesDraw {
public:
    // The draw system must be published, and stay so while this lives.
    explicit ModelingPlanesDraw(const ModelingPlanes* planes);
    ModelingPlanesDraw(const ModelingPlanesDraw&) = delete;
    ModelingPlanesDraw& operator=(const ModelingPlanesDraw&) = delete;
    ~ModelingPlanesDraw();

    int getID() const { return m_id; }
    // Emits the plane anew, or nothing while it is hidden.
    void draw();

    // The extent of the drawn rectangle in the plane's own axes, wherever the point.
    static void getXYRanges(const hyLinear::Point&, hyLinear::Range1d& x, hyLinear::Range1d& y);

private:
    const ModelingPlanes* m_planes;
    int m_id;
    hy::Reference<zoGR::UVTextureShader> m_shader;
};

// The plane on the principal axis that the view looks along most: +X, +Y or +Z, ties going to the
// earlier axis. Through the world origin.
hyLinear::Plane viewBasedDominantModelingPlane(const hyGeom::Camera& camera);

} // namespace zoDMG
