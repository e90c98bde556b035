// Shows the modeling plane as an almost opaque textured rectangle, under a draw id of its own so
// that it stays apart from the document. It is never picked. A draw system must be published.
#pragma once

#include "Keel/Linear/Range.h"
#include "Render/Shaders/StockShaders.h"
#include "Sceneview/Planes/ModelingPlanes.h"

namespace zoDMG {

class ModelingPlanesDraw {
public:
    // The planes must outlive this.
    explicit ModelingPlanesDraw(const ModelingPlanes* planes);
    ModelingPlanesDraw(const ModelingPlanesDraw&) = delete;
    ModelingPlanesDraw& operator=(const ModelingPlanesDraw&) = delete;
    ~ModelingPlanesDraw();

    int getID() const { return m_id; }
    // Emits the plane in place of what was emitted before, or nothing while it is hidden.
    void draw();

    // The extent of the grid around any point, in cm.
    static void getXYRanges(const hyLinear::Point& point, hyLinear::Range1d& x,
                            hyLinear::Range1d& y);

private:
    const ModelingPlanes* m_planes;
    int m_id;
    hy::Reference<zoGR::UVTextureShader> m_shader; // Made on the first visible draw.
};

} // namespace zoDMG
